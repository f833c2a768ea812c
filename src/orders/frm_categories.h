#pragma once
// The product categories window: lists the categories, adds, changes and deletes them.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "orders/product_categories.h"

class frmCategories : public QWidget {
    Q_OBJECT
public:
    explicit frmCategories(QWidget* parent = nullptr);

    QGroupBox* FraCat;
    QLabel *Label1, *Label2;
    QLineEdit *txtID, *txtCat;
    QListWidget* lstCategories;  // each row carries its category's code
    QPushButton *Command1, *cmdEdit, *cmdSave, *Command2;

    // The code of the category the next save changes; empty: the next save adds one. Belongs to
    // this opening of the window only.
    QString gEditRow;
    Category editShown_;  // the category being edited, as the boxes showed it

public Q_SLOTS:
    void cmdEdit_Click();
    void cmdSave_Click();
    void Command1_Click();  // Delete
    void Command2_Click();  // Exit

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool typedNotSaved() const;
    bool deletionConfirmed(const QStringList& codes);
    bool codeChangeConfirmed(const QString& code);
    bool refusedChange(const RowEdit::Outcome& outcome);
    void fillList();
    void PostCategory();
    QStringList tickedCodes() const;
    QString databaseFile() const;
};
