#pragma once
// The "Exportação" tab's search and selection controls, created as the main window creates
// them (objectNames, captions, initial states) and bound to the search's two objects, so the
// tests drive real widgets offscreen.
#include "search/SearchPanel.h"
#include "search/SelectionLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <utility>

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::platform { class MessageService; }

class ExportTab {
public:
    ExportTab(corvelle::db::TdmCorvelle &dm, corvelle::platform::MessageService &messages);

    QWidget window;
    QCheckBox *cbMedico, *cbProcedencia, *cbConvenio, *cbEtapa, *cbTipoExame, *cbRecepcao, *cbLiberacao,
        *cbExame, *cbJaEnviados;
    QComboBox *lcMedicoPesq, *lcProcedenciaPesq, *lcConvenioPesq, *lcEtapaPesq, *lcTipoExamePesq;
    QDateEdit *dtReceInic, *dtReceFina, *dtLibeInic, *dtLibeFina;
    QLineEdit *edExameDeI, *edExameAI, *edLocalizar;
    QPushButton *bbPreencher;
    QProgressBar *Gauge1;
    QListWidget *SrcList, *DstList;
    QToolButton *BtnInclude, *BtnIncAll, *BtnExclude, *BtnExAll;
    QLabel *lbContDisp, *lbContSel;

    corvelle::search::SelectionLists *lists;
    corvelle::search::SearchPanel *panel;

    // A lookup combo's rows: the text shown and the key value.
    static void fillLookup(QComboBox *combo, const QList<std::pair<QString, QString>> &rows);
    static QStringList items(const QListWidget *list);
    void setSource(const QStringList &exams); // as if a search had found them
};
