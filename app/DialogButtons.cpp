#include "DialogButtons.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

DialogButtons MakeDialogButtons(QDialog* dialog)
{
    DialogButtons b;
    b.OK = new QPushButton(QStringLiteral("&OK"), dialog);
    b.Cancel = new QPushButton(QStringLiteral("&Abbruch"), dialog);
    b.Help = new QPushButton(QStringLiteral("&Hilfe"), dialog);
    b.OK->setDefault(true);
    QObject::connect(b.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    b.Column = new QVBoxLayout;
    b.Column->addWidget(b.OK);
    b.Column->addWidget(b.Cancel);
    b.Column->addWidget(b.Help);
    b.Column->addStretch(1);
    return b;
}
