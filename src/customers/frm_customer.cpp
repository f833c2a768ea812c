#include "customers/frm_customer.h"

#include <QCloseEvent>

#include "common/box_text.h"
#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/office_art.h"
#include "common/program_state.h"
#include "common/station_control.h"
#include "common/window_database.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"

using namespace customers;
using parts::make;
using parts::twips;

namespace {

constexpr int kBoxHeight = 285;
constexpr int kWidth = 7530;
constexpr int kLongestText = 255;  // the customer columns hold at most this many characters

void paint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

void lockBox(QLineEdit* box, bool locked, const QColor& colour) {
    box->setReadOnly(locked);
    paint(box, colour);
}

void lockNotes(QPlainTextEdit* notes, bool locked, const QColor& colour) {
    notes->setReadOnly(locked);
    paint(notes, colour);
    // The text area keeps the palette the frame's style sheet gave it when first shown.
    paint(notes->viewport(), colour);
}

// The frame's colour goes through its palette: setting a style sheet again would restyle the
// boxes inside it and bring back the colours they had when it was last set.
void setFrameColour(QGroupBox* frame, const QColor& colour) {
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, colour);
    frame->setPalette(p);
}

using BoxPlace = frmCustomer::BoxPlace;

const BoxPlace kCustomerBoxes[] = {
    {9, 3120, 900, 1605, 2, "Acct No:", 2040},
    {10, 6795, 900, 300, 9, "Tax Code (0=No, 1-9=Yes):", 4740},
    {0, 3120, 1260, 3975, 0, "Acct Name:", 2040},
    {1, 3120, 1620, 3015, 1, "Address", 2040},
    {2, 3120, 1980, 3015, -1, "", 0},
    {3, 3120, 2340, 3000, 3, "City:", 2040},
    {4, 2760, 2700, 615, 4, "State:", 2100},
    {5, 3960, 2700, 975, 5, "Zip:", 3480},
    {6, 5760, 2700, 1360, 6, "Phone:", 4980},
    {11, 2520, 3060, 375, 10, "$ Penalty (-9 to99%):", 240},
};

// In reading order, as Tab goes.
// The frame's caption stands above its line, not on it: the rows start below the line.
constexpr int kContactRow = 300, kEmailRow = 630, kNotesRow = 990;

const BoxPlace kContactBoxes[] = {
    {7, 5160, kContactRow, 1935, 7, "Cell:", 4440},
    {8, 720, kEmailRow, 3645, 8, "Email:", 120},
    {12, 5160, kEmailRow, 1935, 12, "Phone:", 4440},
};

}  // namespace

frmCustomer::frmCustomer(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmCustomer", "Customers & Contacts", Qt::Dialog);
    setFixedSize(parts::twipsSize(kWidth, 7500));
    setFont(msSansSerif(8.25));
    // The title band runs across the whole window.
    lblBind10 = make<QLabel>(this, QStringLiteral("lblBind(10)"), twips(0, 0, kWidth, 375));
    lblBind10->setText(QStringLiteral("Customer & Contact Files"));
    lblBind10->setFont(msSansSerif(13.5, true));
    lblBind10->setAlignment(Qt::AlignCenter);
    lblBind10->setStyleSheet(
        QStringLiteral("color: %1; background-color: %2;")
            .arg(parts::shades::kBannerText.name(), parts::shades::kBannerFace.name()));
    buildCustomerFrame();
    buildContactFrame();
    buildForms();
    NotEnabled();  // until the customers are listed, once the window is on the screen
}

// The record parts go before the widgets, which still report focus and text changes as they go.
frmCustomer::~frmCustomer() {
    cboContact->disconnect(this);
    parts::stopWatchingFocus(this);
}

// Each box opens and closes with its part's mode, in its colours: a locked box in the locked
// colour (the contact's name in light cyan), an open one white. The sales person's list takes a
// choice only while the customer is entered.
void frmCustomer::buildForms() {
    const QList<QWidget*> customerBoxes = {
        txtCustomer[0], txtCustomer[1], txtCustomer[2],  txtCustomer[3],  txtCustomer[4],
        txtCustomer[5], txtCustomer[6], txtCustomer[10], txtCustomer[11], cboSales};
    const QList<QWidget*> contactBoxes = {txtContact, txtCustomer[12], txtCustomer[7],
                                          txtCustomer[8], txtNotes};
    const auto bind = [](const QList<QWidget*>& widgets, const QList<RecordEdit::Column>& columns) {
        QList<RecordForm::Box> boxes;
        for (qsizetype i = 0; i < widgets.size(); ++i) boxes.append({widgets[i], columns[i]});
        return boxes;
    };
    const auto lock = [this](QWidget* box, bool locked) {
        const QColor colour = !locked             ? parts::shades::kOpenBox
                              : box == txtContact ? parts::shades::kLockedName
                                                  : parts::shades::kLockedBox;
        if (auto* line = qobject_cast<QLineEdit*>(box)) return lockBox(line, locked, colour);
        if (box == txtNotes) return lockNotes(txtNotes, locked, colour);
        box->setEnabled(!locked);
        paint(box, colour);
    };
    customer_.emplace(bind(customerBoxes, customerColumns()), RecordForm::Controls{}, lock);
    customer_->alsoTypedIn({txtCustomer[9]});  // a new customer's account number
    contact_.emplace(bind(contactBoxes, contactColumns()), RecordForm::Controls{}, lock);
}

QPushButton* frmCustomer::labelButton(QWidget* parent, const char* name, const char* caption,
                                      int left, int top, int width) {
    auto* b = parts::button(
        parent, name, caption, twips(left, top, width, 255),
        QStringLiteral("border: 1px solid %1; color: %2; "
                       "background-color: %3; font-weight: bold;")
            .arg(parts::shades::kLabelButtonEdge.name(), parts::shades::kLabelButtonText.name(),
                 parts::shades::kBannerFace.name()));
    b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton:disabled { color: %1; }")
                                           .arg(parts::shades::kDisabledCaption.name()));
    b->setFont(msSansSerif(8.25, true));
    // A label button: Tab reaches it, but a click leaves the focus, and the box being edited,
    // alone.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

template <std::size_t N>
void frmCustomer::placeBoxes(QWidget* frame, const BoxPlace (&places)[N]) {
    for (const BoxPlace& p : places) {
        txtCustomer[p.index] =
            make<QLineEdit>(frame, QStringLiteral("txtCustomer(%1)").arg(p.index),
                            twips(p.left, p.top, p.width, kBoxHeight));
        parts::limitText(txtCustomer[p.index], kLongestText);
        if (p.label < 0) {  // the address's second line stands under the first one's caption
            parts::nameAfter(txtCustomer[p.index], QStringLiteral("Address, second line"));
            continue;
        }
        auto* l = make<QLabel>(frame, QStringLiteral("lblCustomer(%1)").arg(p.label),
                               twips(p.labelLeft, p.top, p.left - p.labelLeft - 30, kBoxHeight));
        l->setText(QString::fromLatin1(p.caption));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(txtCustomer[p.index]);
        lblCustomer[p.label] = l;
    }
}

void frmCustomer::placeButton(QPushButton* button, int left, int top) {
    button->move(text::twipsToPixels(left), text::twipsToPixels(top));
}

void frmCustomer::buildCustomerFrame() {
    fraCustomer =
        parts::redFrame(this, "fraCustomer", "Customers (Select Customer to Edit or Delete)",
                        twips(120, 480, 7215, 3855));
    fraCustomer->setStyleSheet(QStringLiteral("QGroupBox#fraCustomer { font-weight: bold; } "
                                              "QGroupBox#fraCustomer::title { color: %1; }")
                                   .arg(parts::shades::kFrameCaption.name()));
    QWidget* f = fraCustomer;
    Image2 = make<QLabel>(f, QStringLiteral("Image2"), twips(240, 360, 1785, 2175));
    Image2->setFrameShape(QFrame::Panel);
    Image2->setStyleSheet(parts::backgroundStyle(parts::shades::kBannerFace));
    Image2->setPixmap(officeart::customers(Image2->contentsRect().size()));
    Image2->setAlignment(Qt::AlignCenter);
    lblName = parts::label(f, "lblName", "Current List of Customers in Halvenor Database.",
                           twips(3120, 240, 4050, 255));
    lblName->setFont(msSansSerif(7.5));  // the long caption fits its place
    cboName = parts::picker(f, "cboName", twips(3120, 495, 3375, kBoxHeight),
                            parts::ChoiceEnds::ListPickEnterOrLeaving);
    txtName = parts::box(f, "txtName", twips(3120, 495, 3135, kBoxHeight), kLongestText);
    parts::nameAfter(txtName, QStringLiteral("Customer"));
    parts::nameAfter(cboName, QStringLiteral("Customer list"));
    placeBoxes(f, kCustomerBoxes);
    lblCustomer[9]->setFont(msSansSerif(7.5));  // the long caption fits its narrow place
    parts::limitText(txtCustomer[11], 2);
    parts::limitText(txtCustomer[9], 10);  // the longest account number a job can carry
    lblSales14 = parts::label(f, "lblSales(14)", "Sales Person:", twips(2895, 3060, 1215, 255));
    cboSales = make<QComboBox>(f, QStringLiteral("cboSales"), twips(4110, 3060, 3020, kBoxHeight));
    lblSales14->setBuddy(cboSales);
    parts::nameAfter(cboSales, lblSales14->text());
    lblEdit = labelButton(f, "lblEdit", "&Edit", 2160, 3480);
    lblPostNew = labelButton(f, "lblPostNew", "Post &Customer", 2160, 3480);
    lblNew = labelButton(f, "lblNew", "&New", 3720, 3480);
    lblExit = labelButton(f, "lblExit", "&Quit", 5280, 3480);
    lblDelete = labelButton(f, "lblDelete", "&Delete Name", 600, 3480);
    lblPostChange = labelButton(f, "lblPostChange", "&Post Changes", 720, 3720);
    lblExitNew = labelButton(f, "lblExitNew", "E&xit no Change", 3840, 3720, 1395);
    lblPostNew->hide();
    lblPostChange->hide();
    lblExitNew->hide();
    lblDelete->setEnabled(false);
    txtName->raise();
    parts::listUnder(txtName, cboName);

    parts::pressOnceShown({lblNew, lblDelete, lblPostNew, lblPostChange});
    connect(cboName, &QComboBox::activated, this, &frmCustomer::cboName_Click);
    connect(txtName, &QLineEdit::textChanged, this, &frmCustomer::txtName_Change);
    connect(lblEdit, &QPushButton::clicked, this, &frmCustomer::lblEdit_Click);
    connect(lblPostNew, &QPushButton::clicked, this, &frmCustomer::lblPostNew_Click);
    connect(lblNew, &QPushButton::clicked, this, &frmCustomer::lblNew_Click);
    connect(lblExit, &QPushButton::clicked, this, &frmCustomer::lblExit_Click);
    connect(lblDelete, &QPushButton::clicked, this, &frmCustomer::lblDelete_Click);
    connect(lblPostChange, &QPushButton::clicked, this, &frmCustomer::lblPostChange_Click);
    connect(lblExitNew, &QPushButton::clicked, this, [this] {
        if (mayDropEntry()) lblExitNew_Click();
    });
}

void frmCustomer::buildContactFrame() {
    fraContact = make<QGroupBox>(this, QStringLiteral("fraContact"), twips(120, 4440, 7215, 2535));
    fraContact->setTitle(QStringLiteral("Contact Information (Select Default Contact or Add New)"));
    fraContact->setStyleSheet(QStringLiteral("QGroupBox#fraContact { font-weight: bold; } "
                                             "QGroupBox#fraContact::title { color: %1; }")
                                  .arg(parts::shades::kFrameCaption.name()));
    fraContact->setAutoFillBackground(true);
    setFrameColour(fraContact, parts::shades::kContactFrame);
    QWidget* f = fraContact;
    cboContact = parts::picker(f, "cboContact", twips(840, kContactRow, 3540, kBoxHeight),
                               parts::ChoiceEnds::ListPickEnterOrLeaving);
    paint(cboContact, parts::shades::kLockedName);
    parts::nameAfter(cboContact, QStringLiteral("Contact list"));
    txtContact = parts::box(f, "txtContact", twips(840, kContactRow, 3255, kBoxHeight));
    lockBox(txtContact, true, parts::shades::kLockedName);
    lblCustomer[11] =
        parts::label(f, "lblCustomer(11)", "Contact:", twips(60, kContactRow, 760, kBoxHeight));
    lblCustomer[11]->setBuddy(txtContact);
    placeBoxes(f, kContactBoxes);
    parts::nameAfter(txtCustomer[12], QStringLiteral("Contact's Phone"));
    lblCustomer[13] =
        parts::label(f, "lblCustomer(13)", "Notes:", twips(120, kNotesRow, 1000, 255));
    txtNotes =
        make<QPlainTextEdit>(f, QStringLiteral("txtNotes"), twips(120, kNotesRow + 240, 6975, 735));
    txtNotes->setTabChangesFocus(true);
    lblCustomer[13]->setBuddy(txtNotes);
    lockNotes(txtNotes, true, parts::shades::kLockedBox);
    lblDelCon = labelButton(f, "lblDelCon", "Del Con&tact", 2160, 2160);
    lblNewCon = labelButton(f, "lblNewCon", "Ne&w", 3720, 2160);
    lblPostNewCon = labelButton(f, "lblPostNewCon", "Post C&ontact", 2160, 2400);
    lblExitNewCon = labelButton(f, "lblExitNewCon", "Exit no C&hange", 3720, 2400, 1395);
    lblDelCon->setEnabled(false);
    lblPostNewCon->hide();
    lblExitNewCon->hide();
    txtContact->raise();
    parts::listUnder(txtContact, cboContact);

    parts::pressOnceShown({lblNewCon, lblDelCon, lblPostNewCon});
    connect(cboContact, &QComboBox::activated, this, &frmCustomer::cboContact_Change);
    connect(cboContact, &QComboBox::editTextChanged, this, &frmCustomer::cboContact_Change);
    connect(lblDelCon, &QPushButton::clicked, this, &frmCustomer::lblDelCon_Click);
    connect(lblNewCon, &QPushButton::clicked, this, &frmCustomer::lblNewCon_Click);
    connect(lblPostNewCon, &QPushButton::clicked, this, &frmCustomer::lblPostNewCon_Click);
    connect(lblExitNewCon, &QPushButton::clicked, this, [this] {
        if (mayDropEntry()) lblExitNewCon_Click();
    });
    for (int index : {9, 11, 12})
        parts::onFocusOut(txtCustomer[index], [this, index] { txtCustomer_LostFocus(index); });
}

// --- load, show, lists ---------------------------------------------------------------------

void frmCustomer::Form_Load() {
    station::windowAt(this, station::WindowMoment::Reload);
    Database db = parts::openDatabase();
    NotEnabled();
    ClearCustomerFields();
    cboName->clear();
    listed_.clear();
    chosen_.reset();
    if (auto entries = listCustomers(db)) listed_ = *entries;
    for (const CustomerEntry& entry : listed_) cboName->addItem(entry.acctName);
    txtName->clear();
    placeButton(lblDelete, 600, 3480);
    DoEnable();
    lblDelete->setEnabled(false);
    lblEdit->setEnabled(false);
    lblNewCon->setEnabled(false);
    gNewFlag = true;
}

void frmCustomer::ShowCustomer() {
    ClearCustomerFields();
    if (!chosen_) return;
    Database db = parts::openDatabase();
    txtCustomer[9]->setText(chosen_->acctNo);
    gCustID = chosen_->customerId;
    shown_ = readShownCustomer(db, *chosen_);
    LoadSales();  // the list holds the customer's sales person before the box shows it
    customer_->show(shown_.customer);
    const QString defaultContact = shown_.clientContact.value(0).toString();
    {
        const QSignalBlocker quiet(cboContact);
        cboContact->setEditText(defaultContact);
    }
    LoadContacts();
    // The default contact's own row when it has one; the client row's copies otherwise.
    if (const auto contact = findStoredContact(db, gCustID, defaultContact))
        showContact(*contact);
    else
        showClientContact();
    defaultContactId_ = shownContactId_;
    DoEnable();
}

void frmCustomer::LoadSales() {
    Database db = parts::openDatabase();
    cboSales->clear();
    for (const SalesPerson& person : salesPeople(db)) cboSales->addItem(person.name, person.id);
    cboSales->setCurrentIndex(-1);
}

// Fills the contact list, keeping the name its box shows.
void frmCustomer::LoadContacts() {
    Database db = parts::openDatabase();
    const QString shown = cboContact->currentText();
    const QSignalBlocker quiet(cboContact);
    cboContact->clear();
    for (const Contact& contact : contactsOf(db, gCustID)) cboContact->addItem(contact.name);
    cboContact->setEditText(shown);
    parts::tellValue(cboContact);
}

// A contact chosen or named in the list is shown; during an edit it is the one the boxes now
// change, compared with what they show of it. A new customer's or contact's boxes stay as typed.
void frmCustomer::cboContact_Change() {
    const QString name = cboContact->currentText();
    if (gCustID == 0 || name.isEmpty() || contact_->mode() == RecordEdit::Mode::Adding) return;
    Database db = parts::openDatabase();
    if (const auto contact = findStoredContact(db, gCustID, name)) showContact(*contact);
    lblDelCon->setEnabled(true);
}

void frmCustomer::showContact(const StoredContact& contact) {
    const bool editing = contact_->mode() == RecordEdit::Mode::Editing;
    contact_->show(contact.values);
    shownContactId_ = contact.contactId;
    if (editing) contact_->beginEdit();
}

void frmCustomer::showClientContact() {
    contact_->show(shown_.clientContact);
    shownContactId_ = 0;
}

void frmCustomer::txtName_Change(const QString& text) {
    cboName->setEditText(text);
}

// --- control states --------------------------------------------------------------------------

void frmCustomer::NotEnabled() {
    for (QPushButton* b : {lblDelete, lblEdit, lblNew, lblNewCon, lblDelCon}) b->setEnabled(false);
    for (QPushButton* b : {lblPostChange, lblPostNew, lblExitNew, lblPostNewCon, lblExitNewCon})
        b->hide();
    lblExit->setEnabled(true);
}

void frmCustomer::DoEnable() {
    for (QPushButton* b : {lblNewCon, lblDelete, lblEdit, lblNew}) {
        b->show();
        b->setEnabled(true);
    }
    lblDelCon->show();
    lblDelCon->setEnabled(false);
    lblExit->setEnabled(true);
    cboName->show();
}

void frmCustomer::DisableContact() {
    for (QPushButton* b : {lblDelete, lblEdit, lblNew, lblExit}) b->setEnabled(false);
    lblNewCon->hide();
    lblDelCon->hide();
    setFrameColour(fraContact, parts::shades::kButtonFace);
}

void frmCustomer::PostEnable() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblExit, lblEdit, cboName, lblName, lblNew})
        w->show();
    for (QPushButton* b : {lblPostChange, lblExitNew, lblPostNew}) b->hide();
    placeButton(lblDelete, 600, 3480);
    lblDelete->setEnabled(false);
    LockCustomerFields();
}

void frmCustomer::MakeLabelsVisible() {
    for (QPushButton* b : {lblDelete, lblEdit, lblNew, lblExit}) b->show();
}

void frmCustomer::ClearCustomerFields() {
    customer_->showNothing();
    contact_->showNothing();
    txtCustomer[9]->clear();
    lockBox(txtCustomer[9], true, parts::shades::kLockedBox);
    cboContact->setEditText(QString());
    shown_ = {};
    shownContactId_ = defaultContactId_ = 0;
}

void frmCustomer::LockCustomerFields() {
    customer_->endEntry();
    contact_->endEntry();
    lockBox(txtCustomer[9], true, parts::shades::kLockedBox);
}

// The boxes are opened by their parts' modes; the account number, which only a new customer
// takes, is opened here.
void frmCustomer::UnlockCustomerFields() {
    lockBox(txtCustomer[9], false, parts::shades::kOpenBox);
    placeButton(lblPostChange, lblPostChange->x() * 15, 3480);
    lblEdit->hide();
    lblNew->hide();
    lblPostChange->show();
    cboContact->setEnabled(true);
    paint(cboContact, parts::shades::kOpenBox);
}

void frmCustomer::ClearNewContact() {
    contact_->beginNew();
    shownContactId_ = 0;
}

// --- modes -------------------------------------------------------------------------------------

void frmCustomer::cboName_Click(int index) {
    if (index < 0 || index >= listed_.size()) return;
    if (!mayDropEntry()) return showChosenInList();
    // A new contact's boxes belong to the customer they were typed for: choosing another ends
    // the entry, so Post Contact cannot write the other customer's contact over its row.
    if (lblPostNewCon->isVisibleTo(this)) leaveNewContactMode();
    gCustID = 0;
    chosen_ = listed_[index];
    txtName->setText(chosen_->acctName);
    lockBox(txtName, true, parts::shades::kLockedName);
    ShowCustomer();
    lblDelete->show();
}

void frmCustomer::lblEdit_Click() {
    gNewFlag = true;
    showStoredForEdit();
    txtCustomer[10]->setFocus();
}

// The customer as stored now, its boxes open for the changes the user makes. Showing it brings
// back the browsing buttons and the customer list, so the edit's own are laid out after it:
// a refused Post Changes comes back here and stays a clean edit.
void frmCustomer::showStoredForEdit() {
    ShowCustomer();
    beginEdit();
    UnlockCustomerFields();
    DisableContact();
    lockBox(txtCustomer[9], true, parts::shades::kLockedBox);
    showEditButtons();
}

// Delete Name, Post Changes and Exit no Change in one row; the customer list and the other
// modes' buttons out of reach.
void frmCustomer::showEditButtons() {
    txtName->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{lblExit, lblEdit, cboName, lblNew}) w->hide();
    placeButton(lblDelete, 1440, 3480);
    placeButton(lblPostChange, 3000, 3480);
    lblPostChange->show();
    placeButton(lblExitNew, 4560, 3480);
    lblExitNew->show();
}

// Both parts edit what they show; a customer shown without any contact takes a new one.
void frmCustomer::beginEdit() {
    customer_->beginEdit();
    if (!contact_->beginEdit()) contact_->beginNew();
}

void frmCustomer::lblNew_Click() {
    gNewFlag = true;
    ClearCustomerFields();
    LoadSales();  // a new customer starts without a sales person; the picker offers every CSR
    customer_->beginNew();
    contact_->beginNew();
    UnlockCustomerFields();
    for (QWidget* w : std::initializer_list<QWidget*>{lblExit, lblEdit, cboName, lblNew}) w->hide();
    txtName->clear();
    lblDelete->hide();
    placeButton(lblPostNew, lblPostNew->x() * 15, 3480);
    lblPostNew->show();
    lblPostChange->hide();
    placeButton(lblExitNew, lblExitNew->x() * 15, 3480);
    lblExitNew->show();
    txtCustomer[9]->setFocus();  // the account number comes first
    txtName->hide();
    lblName->hide();
    txtNotes->setPlainText(QStringLiteral(" "));
    lblNewCon->hide();
    lblDelCon->hide();
    gNewFlag = false;
}

// Post Contact and Exit no Change take the places of Del Contact and New: New itself goes, so
// Tab never lands on a button hidden under them that would empty the contact being typed.
void frmCustomer::lblNewCon_Click() {
    ClearNewContact();
    for (QPushButton* b : {lblNew, lblEdit, lblDelete, lblExit, lblDelCon, lblNewCon}) b->hide();
    lblExitNewCon->show();
    lblPostNewCon->show();
    txtName->setReadOnly(true);
    placeButton(lblExitNewCon, 3720, 2160);
    placeButton(lblPostNewCon, 2160, 2160);
    txtContact->setFocus();
}

void frmCustomer::lblExitNew_Click() {
    Form_Load();
    for (QPushButton* b : {lblPostNew, lblExitNew, lblPostChange}) b->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lblEdit, lblNew, lblExit, lblName, txtName})
        w->show();
    txtNotes->setPlainText(QStringLiteral(" "));
    lblDelete->setEnabled(false);
    cboContact->clear();
    lockNotes(txtNotes, true, parts::shades::kContactFrame);
    setFrameColour(fraContact, parts::shades::kContactFrame);
    lockBox(txtName, false, parts::shades::kOpenBox);
}

void frmCustomer::lblExitNewCon_Click() {
    // Leaves the new contact unposted: the customer is shown again as before.
    leaveNewContactMode();
    ShowCustomer();
}

void frmCustomer::lblExit_Click() {
    close();
}

void frmCustomer::closeEvent(QCloseEvent* event) {
    if (!mayDropEntry()) return event->ignore();
    QWidget::closeEvent(event);
}

// Asks before the typing of either part is dropped; true to go on.
bool frmCustomer::mayDropEntry() {
    if (!customer_->hasChanges() && !contact_->hasChanges()) return true;
    const RecordEdit::Mode mode = customer_->mode();
    return mayDropChanges(this, mode == RecordEdit::Mode::Adding
                                    ? QStringLiteral("the new customer")
                                : mode == RecordEdit::Mode::Editing
                                    ? QStringLiteral("customer %1").arg(txtName->text())
                                    : QStringLiteral("the new contact"));
}

// The list back on the customer shown, after the user kept the typing.
void frmCustomer::showChosenInList() {
    const QSignalBlocker quiet(cboName);
    for (int i = 0; i < listed_.size(); ++i)
        if (chosen_ && listed_[i].customerId == chosen_->customerId) cboName->setCurrentIndex(i);
    cboName->setEditText(txtName->text());
    parts::tellValue(cboName);
}

void frmCustomer::leaveNewContactMode() {
    LockCustomerFields();
    lblPostNewCon->hide();
    lblExitNewCon->hide();
    lblDelCon->show();
    lblNewCon->show();
    MakeLabelsVisible();
}

// --- posting -----------------------------------------------------------------------------------

ContactForm frmCustomer::contactForm() const {
    return {txtContact->text(), txtCustomer[12]->text(), txtCustomer[7]->text(),
            txtCustomer[8]->text(), txtNotes->toPlainText()};
}

CustomerForm frmCustomer::form() const {
    return {txtCustomer[9]->text(),
            txtCustomer[0]->text(),
            txtCustomer[1]->text(),
            txtCustomer[2]->text(),
            txtCustomer[3]->text(),
            txtCustomer[4]->text(),
            txtCustomer[5]->text(),
            txtCustomer[6]->text(),
            txtCustomer[10]->text(),
            txtCustomer[11]->text(),
            cboSales->currentData().toString(),
            contactForm()};
}

void frmCustomer::report(const QString& message) {
    MessageBox::show(this, message);
}

bool frmCustomer::penaltyRefused() {
    if (penaltyAccepted(txtCustomer[11]->text())) return false;
    report(QStringLiteral("Value of Penalty Must be between -9% and 99% Only"));
    txtCustomer[11]->setFocus();
    return true;
}

void frmCustomer::txtCustomer_LostFocus(int index) {
    if (gNewFlag || normalAccountNumber(txtCustomer[9]->text()).isEmpty()) return;
    if (index == 11) {
        if (penaltyAccepted(txtCustomer[11]->text())) return;
        txtCustomer[11]->clear();
        report(QStringLiteral("Value Must be between -9% and 99% Only"));
        txtCustomer[11]->setFocus();
        return;
    }
    Database db = parts::openDatabase();
    const auto inUse = accountNumberInUse(db, txtCustomer[9]->text());
    if (!inUse) return;
    report(QStringLiteral("Sorry but this Account Number Exists! Try Again.\r\n") + *inUse);
    txtCustomer[9]->clear();
    txtCustomer[9]->setFocus();
}

bool frmCustomer::nameRefused() {
    // A blank name would be listed as an empty line no one can tell apart.
    if (!txtCustomer[0]->text().trimmed().isEmpty()) return false;
    report(QStringLiteral("You Cannot Post a Null Name!"));
    return true;
}

void frmCustomer::lblPostNew_Click() {
    if (nameRefused()) return;
    if (penaltyRefused()) return;
    Database db = parts::openDatabase();
    const PostResult result = postNewCustomer(db, form());
    if (!result.ok) {
        report(result.message);
        return;
    }
    // The new customer is listed and shown, so a contact posted next is filed under it.
    Form_Load();
    for (QPushButton* b : {lblPostNew, lblExitNew, lblPostChange}) b->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lblExit, lblName, txtName}) w->show();
    showCustomerId(result.customerId);
}

void frmCustomer::showCustomerId(qint64 customerId) {
    for (int i = 0; i < listed_.size(); ++i) {
        if (listed_[i].customerId != customerId) continue;
        cboName->setCurrentIndex(i);
        cboName_Click(i);
        return;
    }
}

void frmCustomer::lblPostChange_Click() {
    if (txtCustomer[9]->text().isEmpty()) {
        report(QStringLiteral("The Account Number Cannot be blank! Please Correct!\r\n") +
               (txtName->text().isEmpty()
                    ? QStringLiteral("The Account is Blank. Please select another Account")
                    : QStringLiteral("Note that prior to Customer Name Above is Old AcctNumber")));
        return;
    }
    // A box left as it was shown is written nowhere, so only a changed one is checked.
    if (customer_->changed(QStringLiteral("AcctName")) && nameRefused()) return;
    if (customer_->changed(QStringLiteral("VV"))) {
        if (penaltyRefused()) return;
        txtCustomer[11]->setText(txtCustomer[11]->text().trimmed());
    }
    Database db = parts::openDatabase();
    const PostResult result =
        postChanges(db, {gCustID, txtCustomer[9]->text(), shown_.clientRow, &customer_->edit(),
                         customer_->texts(), &contact_->edit(), contact_->texts(), shownContactId_,
                         defaultContactId_});
    if (!result.ok) {
        report(result.message);
        if (result.customerGone) return lblExitNew_Click();
        if (result.changedElsewhere) showStoredForEdit();
        return;
    }
    if (txtContact->text().isEmpty())
        report(
            QStringLiteral("Please note that a blank Contact has not been saved as Default "
                           "for Customer."));
    PostEnable();
    DoEnable();
    close();
}

void frmCustomer::lblPostNewCon_Click() {
    const QString posted = txtContact->text();
    if (posted.isEmpty()) {
        report(QStringLiteral("Contact Cannot be blank. Contact Not Posted"));
    } else {
        if (txtCustomer[0]->text().isEmpty() || gCustID == 0) return;
        Database db = parts::openDatabase();
        const PostResult result = postContact(db, gCustID, contactForm());
        if (!result.ok) {
            report(result.message);
            return;
        }
        // The contact just posted is the one shown, and the one "Del Con&tact" acts on.
        QSignalBlocker quiet(cboContact);
        cboContact->setEditText(posted);
    }
    LoadContacts();
    leaveNewContactMode();
    cboContact_Change();
}

// --- deleting ----------------------------------------------------------------------------------

void frmCustomer::lblDelete_Click() {
    if (txtCustomer[0]->text().isEmpty() || txtCustomer[9]->text().isEmpty() || !chosen_) {
        report(QStringLiteral("You Must Have A Customer Displayed Before Deleting!"));
        return;
    }
    if (MessageBox::show(this, QStringLiteral("Are you sure you want to Delete this customer?"),
                         QStringLiteral("Warning"), QMessageBox::Question,
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!openJobsAccepted() || !isVisible()) return;  // closed while it asked: nothing done
    Database db = parts::openDatabase();
    const PostResult result = deleteCustomer(db, chosen_->customerId, chosen_->acctNo);
    if (!result.ok) return report(result.message);  // the window stays as it was
    Form_Load();
}

bool frmCustomer::openJobsAccepted() {
    Database db = parts::openDatabase();
    const int open = openJobsCarrying(db, chosen_->acctNo).value_or(0);
    if (open == 0) return true;
    const QString jobs =
        open == 1 ? QStringLiteral("1 open job") : QStringLiteral("%1 open jobs").arg(open);
    return MessageBox::show(
               this,
               QStringLiteral("%1 still has %2 under account %3. The jobs keep the account "
                              "number, and no new customer can take it while they carry it.\r\n"
                              "Delete this customer anyway?")
                   .arg(chosen_->acctName, jobs, chosen_->acctNo),
               QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

void frmCustomer::lblDelCon_Click() {
    if (gCustID == 0) return;
    if (MessageBox::show(this, QStringLiteral("Are you sure you want to Delete this contact?"),
                         QStringLiteral("Warning"), QMessageBox::Question,
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!isVisible()) return;  // closed while it asked: the answer goes with it
    Database db = parts::openDatabase();
    const PostResult result =
        deleteContact(db, shownContactId_, txtCustomer[9]->text(), txtContact->text());
    if (!result.ok) return report(result.message);  // the window stays as it was
    Form_Load();
}
