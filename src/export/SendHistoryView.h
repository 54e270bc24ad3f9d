#pragma once
// The history of what Corvelle sent, in the window: from and to dates, the beginning of an
// exam number, "Consultar", and one row per send with its protocol number. Sortable; Ctrl+C
// copies the selected rows as the results table does.
#include "export/SendHistory.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace corvelle::db { class Connection; }
namespace corvelle::platform { class MessageService; }

namespace corvelle::exporting {

class CopyableTable;

class SendHistoryView final : public QWidget {
    Q_OBJECT
public:
    SendHistoryView(db::Connection &connection, platform::MessageService &messages, QString programFolder,
                    QDate today, QWidget *parent = nullptr);

    // The handler of "Consultar": the table shows the sends the filter takes, newest first.
    void bbConsultarClick();
    HistoryFilter filter() const;

    QDateEdit *dtHistoricoDe = nullptr;
    QDateEdit *dtHistoricoAte = nullptr;
    QLineEdit *edHistoricoExame = nullptr;
    QPushButton *bbConsultar = nullptr;
    CopyableTable *tbHistorico = nullptr;

private:
    db::Connection &m_connection;
    platform::MessageService &m_messages;
    QString m_programFolder;
};

} // namespace corvelle::exporting
