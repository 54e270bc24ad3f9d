#pragma once
// The filter panel "Pesquisa": the eight filter boxes that enable their value controls and
// clear the lists, and "Listar", which builds the exam query from the panel, runs it on the
// data module's multi-use query and fills the source list.
//
// Binding: the window creates the widgets (captions, objectNames, initial box states) and,
// after its SelectionLists, one SearchPanel parented to itself:
//
//     panel = new search::SearchPanel({cbMedico, lcMedicoPesq, cbProcedencia, lcProcedenciaPesq,
//                                      cbConvenio, lcConvenioPesq, cbEtapa, lcEtapaPesq,
//                                      cbTipoExame, lcTipoExamePesq, cbRecepcao, dtReceInic,
//                                      dtReceFina, cbLiberacao, dtLibeInic, dtLibeFina, cbExame,
//                                      edExameDeI, edExameAI, cbJaEnviados, bbPreencher, Gauge1},
//                                     *lists, dmCorvelle, messages, this);
//
// and, at its first display, panel->setInitialDates(clock). The panel connects the eight
// boxes' toggled signals and bbPreencher's clicked itself; cbJaEnviados has no handler, it is
// only read. It fills lcEtapaPesq with the eight stage choices ("Entrega" selected), limits the
// two exam-number fields to an exam number's 14 characters, and enables each value control
// from its box's state.
//
// The lookup combos (lcMedicoPesq, lcProcedenciaPesq, lcConvenioPesq, lcTipoExamePesq) are
// QComboBoxes whose items show the first column and carry the key column's value (CRM, NOME,
// NOME, SIGLA) in kLookupKeyRole; the value used is that of the item whose text the combo
// shows, empty when it shows none or a text no item has.
#include "search/SearchFilter.h"

#include <QObject>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QProgressBar;

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::platform { class Clock; class MessageService; }

namespace corvelle::search {

class SelectionLists;

inline constexpr int kLookupKeyRole = Qt::UserRole;

struct SearchWidgets {
    QCheckBox *cbMedico = nullptr;
    QComboBox *lcMedicoPesq = nullptr;
    QCheckBox *cbProcedencia = nullptr;
    QComboBox *lcProcedenciaPesq = nullptr;
    QCheckBox *cbConvenio = nullptr;
    QComboBox *lcConvenioPesq = nullptr;
    QCheckBox *cbEtapa = nullptr;
    QComboBox *lcEtapaPesq = nullptr; // editable: a typed text selects no stage
    QCheckBox *cbTipoExame = nullptr;
    QComboBox *lcTipoExamePesq = nullptr;
    QCheckBox *cbRecepcao = nullptr;
    QDateTimeEdit *dtReceInic = nullptr; // QDateEdit or any date-time edit; the date is used
    QDateTimeEdit *dtReceFina = nullptr;
    QCheckBox *cbLiberacao = nullptr;
    QDateTimeEdit *dtLibeInic = nullptr;
    QDateTimeEdit *dtLibeFina = nullptr;
    QCheckBox *cbExame = nullptr;
    QLineEdit *edExameDeI = nullptr;
    QLineEdit *edExameAI = nullptr;
    QCheckBox *cbJaEnviados = nullptr;
    QAbstractButton *bbPreencher = nullptr;
    QProgressBar *Gauge1 = nullptr;
};

class SearchPanel final : public QObject {
    Q_OBJECT
public:
    SearchPanel(const SearchWidgets &widgets, SelectionLists &lists, db::TdmCorvelle &dataModule,
                platform::MessageService &messages, QObject *parent = nullptr);

    const SearchWidgets &widgets() const { return m_w; }

    // Handlers, named as the window's controls are wired to them.
    void cbMedicoClick();
    void bbPreencherClick();

    // The window's first display: both ranges from 30 days ago to today.
    void setInitialDates(const platform::Clock &clock);

    // The panel's values as the query sees them.
    SearchFilter filter() const;
    static QString lookupValue(const QComboBox *combo);

private:
    void enableValueControls();
    void fillSourceList();

    SearchWidgets m_w;
    SelectionLists &m_lists;
    db::TdmCorvelle &m_dm;
    platform::MessageService &m_messages;
};

} // namespace corvelle::search
