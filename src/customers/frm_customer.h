#pragma once
// The customer window: every customer listed by name; the chosen one shown with its address,
// phones, tax code, penalty, CSR and contacts; edited, entered new, given a new contact or
// deleted. The writing itself is done by customers/customer_posting.h.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>

#include "common/record_form.h"
#include "common/stepped_run.h"
#include "customers/customer_posting.h"

class frmCustomer : public QWidget {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget* parent = nullptr);
    ~frmCustomer() override;

    // True but in new-customer mode, where the leave-field checks run.
    bool gNewFlag = true;
    // The customer whose contacts the window works on; 0 = none.
    qint64 gCustID = 0;

    QLabel* lblBind10;  // the title band
    QGroupBox* fraCustomer;
    QLabel* lblName;
    QComboBox* cboName;
    QLineEdit* txtName;
    std::array<QLineEdit*, 13> txtCustomer{};
    std::array<QLabel*, 14> lblCustomer{};
    QLabel* lblSales14;
    QComboBox* cboSales;  // each CSR's name, carrying its code
    QLabel* Image2;
    QPushButton *lblEdit, *lblPostNew, *lblNew, *lblExit, *lblDelete, *lblPostChange, *lblExitNew;

    QGroupBox* fraContact;
    QComboBox* cboContact;
    QLineEdit* txtContact;
    QPlainTextEdit* txtNotes;
    QPushButton *lblDelCon, *lblNewCon, *lblPostNewCon, *lblExitNewCon;

    // The window's routines, as the modes use them.
    void Form_Load();
    void ShowCustomer();
    void LoadSales();
    void LoadContacts();
    void ClearCustomerFields();
    void LockCustomerFields();
    void UnlockCustomerFields();
    void ClearNewContact();
    void NotEnabled();
    void DoEnable();
    void DisableContact();
    void PostEnable();
    void MakeLabelsVisible();

public Q_SLOTS:
    // The customers listed once the window is on the screen (the slot of its timer, "tmrFill").
    void tmrFill_Timer() { filling_.tick(); }
    void cboName_Click(int index);
    void cboContact_Change();
    void lblEdit_Click();
    void lblNew_Click();
    void lblNewCon_Click();
    void lblExitNew_Click();
    void lblExitNewCon_Click();
    void lblExit_Click();
    void lblPostNew_Click();
    void lblPostChange_Click();
    void lblPostNewCon_Click();
    void lblDelete_Click();
    void lblDelCon_Click();
    void txtCustomer_LostFocus(int index);
    void txtName_Change(const QString& text);

public:
    // A box of the array and the label beside it: index, place in twips, caption, label's left.
    struct BoxPlace {
        int index, left, top, width;
        int label;
        const char* caption;
        int labelLeft;
    };

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForms();
    bool mayDropEntry();
    void showChosenInList();
    void showStoredForEdit();
    void showEditButtons();
    void showContact(const customers::StoredContact& contact);
    void showClientContact();
    void beginEdit();
    void buildCustomerFrame();
    void buildContactFrame();
    QPushButton* labelButton(QWidget* parent, const char* name, const char* caption, int left,
                             int top, int width = 1305);
    void placeButton(QPushButton* button, int left, int top);
    template <std::size_t N>
    void placeBoxes(QWidget* frame, const BoxPlace (&places)[N]);
    customers::CustomerForm form() const;
    customers::ContactForm contactForm() const;
    bool penaltyRefused();
    bool nameRefused();
    // Asks before a customer whose jobs are still open is deleted; true to go on.
    bool openJobsAccepted();
    void showCustomerId(qint64 customerId);
    void leaveNewContactMode();
    void report(const QString& message);

    QList<customers::CustomerEntry> listed_;
    std::optional<customers::CustomerEntry> chosen_;
    // The customer's boxes and the contact's, each with the mode it is in and what it showed:
    // browsing, editing the customer shown, a new customer (both adding) or a new contact.
    std::optional<RecordForm> customer_, contact_;
    customers::ShownCustomer shown_;  // the rows the customer was shown from
    qint64 shownContactId_ = 0;       // the CONTACTS row of the contact shown; 0 = none
    qint64 defaultContactId_ = 0;     // the default contact's row when the customer was shown
    FillAfterPaint filling_{this, QStringLiteral("tmrFill"), [this] { Form_Load(); }};
};
