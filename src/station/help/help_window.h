#pragma once
// What the station's help windows share: a small fixed tool window of headed sections, red
// headings over word-wrapped texts.

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    struct Section {
        const char* headingName;
        const char* heading;
        const char* bodyName;
        QString body;
    };

protected:
    HelpWindow(const char* name, const char* caption, int widthTwips, int heightTwips,
               const QWidget* over);

    QLabel* addHeading(const char* name, const char* text);
    QLabel* addBody(const char* name, const QString& text);
    QLabel* makeBody(const char* name, const QString& text);  // not yet placed
    void addSections(const std::vector<Section>& sections);
    void setBackground(const QColor& colour);

    void keyPressEvent(QKeyEvent* event) override;

    QVBoxLayout* sections_;
};

namespace helptext {

// The job location screen, as the general help and the location help explain it.
QString jobLocationScreen(const char* whereTheCustomersAre);

}  // namespace helptext
