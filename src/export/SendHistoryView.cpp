/*
 * Shows the "sent" history with a date range, an exam-number prefix and a query button.
 * bbConsultarClick builds a HistoryFilter from the controls and calls sendHistory. It then
 * replaces the table with one row per record: time sent, exam and protocol. A failed query shows
 * the error and leaves the table as it was.
 */
#include "export/SendHistoryView.h"

#include "export/CopyableTable.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "platform/Named.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvelle::exporting {

using platform::named;

SendHistoryView::SendHistoryView(db::Connection &connection, platform::MessageService &messages,
                                 QString programFolder, QDate today, QWidget *parent)
    : QWidget(parent), m_connection(connection), m_messages(messages), m_programFolder(std::move(programFolder))
{
    // A month back: what a lab checks against the insurer's monthly statement.
    dtHistoricoDe = named(new QDateEdit(today.addMonths(-1)), "dtHistoricoDe");
    // The initial range runs from one month before today up to today.
    dtHistoricoAte = named(new QDateEdit(today), "dtHistoricoAte");
    // Both date edits share the popup calendar and the day-first display.
    for (QDateEdit *d : {dtHistoricoDe, dtHistoricoAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    edHistoricoExame = named(new QLineEdit, "edHistoricoExame");
    edHistoricoExame->setPlaceholderText(QStringLiteral("início do número do exame"));
    bbConsultar = named(new QPushButton(QStringLiteral("Consultar")), "bbConsultar");
    tbHistorico = named(new CopyableTable(this), "tbHistorico");
    // Three columns, in the order bbConsultarClick fills them.
    tbHistorico->setColumnCount(3);
    tbHistorico->setHorizontalHeaderLabels(
        {QStringLiteral("Enviado em"), QStringLiteral("Exame"), QStringLiteral("Protocolo")});

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Enviados de")));
    filters->addWidget(dtHistoricoDe);
    filters->addWidget(new QLabel(QStringLiteral("até")));
    filters->addWidget(dtHistoricoAte);
    filters->addWidget(new QLabel(QStringLiteral("Exame:")));
    filters->addWidget(edHistoricoExame, 1);
    filters->addWidget(bbConsultar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filters);
    layout->addWidget(tbHistorico, 1);
    // The table stays empty until the first click; nothing is queried at construction.
    connect(bbConsultar, &QPushButton::clicked, this, &SendHistoryView::bbConsultarClick);
}

HistoryFilter SendHistoryView::filter() const
{
    // Surrounding spaces are trimmed from the prefix; an empty prefix means every exam.
    return {dtHistoricoDe->date(), dtHistoricoAte->date(), edHistoricoExame->text().trimmed()};
}

void SendHistoryView::bbConsultarClick()
{
    std::vector<SentExam> sent;
    try {
        // Any exception from the query or the reply files becomes a message box, and the earlier
        // rows stay.
        sent = sendHistory(m_connection, m_programFolder, filter());
    } catch (const std::exception &e) {
        m_messages.error(QStringLiteral("Erro"), platform::errorText(e));
        return;
    }
    QList<QStringList> rows;
    for (const SentExam &s : sent)
        rows.append({s.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), s.exam, s.protocol});
    // Clears the old rows first, so each query replaces the list instead of adding to it.
    tbHistorico->setRowCount(0);
    tbHistorico->appendRows(rows);
}

} // namespace corvelle::exporting
