// SPDX-License-Identifier: MIT
#include "pages.h"

#include <zarvel.h>

#include <QtCore/QProcess>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

// Looks up an environment variable by name and shows how a child process sees it with another
// value. Editing the name refreshes the system value; the button sets the variable on a new
// process, and the shell's output fills the read-only box once that process has finished.
QWidget *createEnvironmentPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *key = new QLineEdit(QStringLiteral("HOME"), page);
    auto *value = new QLabel(page);
    auto *newValue = new QLineEdit(QStringLiteral("Hello from the gallery"), page);
    auto *run = new QPushButton(QStringLiteral("Start /bin/sh with the variable set"), page);
    auto *output = new QPlainTextEdit(page);
    output->setReadOnly(true);

    auto lookup = [=] { value->setText(Zarvel::getSystemEnvironmentVariable(key->text())); };
    QObject::connect(key, &QLineEdit::textChanged, page, lookup);
    // The starting text was set before the connection, so the first lookup needs a call of its
    // own.
    lookup();

    QObject::connect(run, &QPushButton::clicked, page, [=] {
        auto *process = new QProcess(page);
        Zarvel::setEnvironmentVariable(process, key->text(), newValue->text());
        QObject::connect(process, &QProcess::finished, page, [=] {
            output->setPlainText(QString::fromLocal8Bit(process->readAllStandardOutput()));
            process->deleteLater();
        });
        // With -c, the shell takes the first argument after the script as $0. The name in the key
        // field, HOME at first, thus reaches printenv as one quoted word and is not part of the
        // script text.
        process->start(QStringLiteral("/bin/sh"),
                       { QStringLiteral("-c"), QStringLiteral("printenv \"$0\""), key->text() });
    });

    form->addRow(QStringLiteral("Variable"), key);
    form->addRow(QStringLiteral("System value"), value);
    form->addRow(QStringLiteral("Value for the child"), newValue);
    form->addRow(run);
    form->addRow(QStringLiteral("The child printed"), output);
    return page;
}
