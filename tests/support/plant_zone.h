#pragma once
// The plant's clocks in a zone of its own while it lives (this process only).

#include <time.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

class PlantZone {
public:
    explicit PlantZone(const char* zone)
        : before_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~PlantZone() {
        if (had_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    // The zone's wall-clock reading of `day` at `utc` ("hh:mm:ss" UTC).
    static QDateTime readingAt(const QDate& day, const QString& utc) {
        return QDateTime(day, QTime::fromString(utc), Qt::UTC).toLocalTime();
    }
    PlantZone(const PlantZone&) = delete;
    PlantZone& operator=(const PlantZone&) = delete;

private:
    QByteArray before_;
    bool had_;
};
