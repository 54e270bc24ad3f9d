#pragma once
// The export panel's controls on a window of their own, with the fixture's service address and
// credentials typed in: a test changes or reads any of them, then builds its panel on them.
#include "ExportFixture.h"
#include "export/ExportPanel.h"
#include "export/ResultsTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace corvelle::exporting::testing {

struct PanelWindow {
    explicit PanelWindow(const ExportFixture &fx)
    {
        url->setText(fx.serviceUrl());
        user->setText(kServiceUser);
        password->setText(kServicePassword);
    }

    ExportWidgets widgets()
    {
        return {list, url, user, password, model, archive, button, stop, nullptr, gauge, label, summary, errors,
                results};
    }

    QWidget window;
    QListWidget *list = new QListWidget(&window);
    QLineEdit *url = new QLineEdit(&window);
    QLineEdit *user = new QLineEdit(&window);
    QLineEdit *password = new QLineEdit(&window);
    QComboBox *model = new QComboBox(&window);
    QCheckBox *archive = new QCheckBox(&window);
    QPushButton *button = new QPushButton(QStringLiteral("Executar Geração"), &window);
    QPushButton *stop = new QPushButton(QStringLiteral("Parar"), &window);
    QProgressBar *gauge = new QProgressBar(&window);
    QLabel *label = new QLabel(&window);
    QPlainTextEdit *summary = new QPlainTextEdit(&window);
    QPlainTextEdit *errors = new QPlainTextEdit(&window);
    ResultsTable *results = new ResultsTable(&window);
};

} // namespace corvelle::exporting::testing
