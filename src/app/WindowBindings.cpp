/*
 * Builds the controllers behind the main window from its controls. The selection lists come first,
 * because the search panel that fills them takes them as an argument. Then come the search panel
 * and the export panel, which works on the chosen exams' list. Next it connects the export's
 * signals back to the window, creates the laudo view action and installs reportFormStartup as the
 * window's start-up step.
 */
#include "app/WindowBindings.h"

#include "app/LaudoViewAction.h"
#include "app/LookupCombo.h"
#include "app/MainWindow.h"
#include "app/ReportFormStartup.h"
#include "export/ExportPanel.h"
#include "search/SearchPanel.h"
#include "search/SelectionLists.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace corvelle::app {

// The search reads each lookup's key through search::kLookupKeyRole, so the two roles must match
// or every lookup filter would read an empty key.
static_assert(LookupCombo::KeyRole == search::kLookupKeyRole, "the search reads the key where the combo keeps it");

void bindWindow(TfmMain &w)
{
    w.lists = new search::SelectionLists(
        {w.SrcList, w.DstList, w.BtnInclude, w.BtnIncAll, w.BtnExclude, w.BtnExAll, w.edLocalizar, w.lbContDisp,
         w.lbContSel},
        &w);
    w.pesquisa = new search::SearchPanel(
        {w.cbMedico, w.lcMedicoPesq, w.cbProcedencia, w.lcProcedenciaPesq, w.cbConvenio, w.lcConvenioPesq, w.cbEtapa,
         w.lcEtapaPesq, w.cbTipoExame, w.lcTipoExamePesq, w.cbRecepcao, w.dtReceInic, w.dtReceFina, w.cbLiberacao,
         w.dtLibeInic, w.dtLibeFina, w.cbExame, w.edExameDeI, w.edExameAI, w.cbJaEnviados, w.bbPreencher, w.Gauge1},
        *w.lists, w.dm(), w.messages(), &w);
    // The registry is passed as a getter, so each export reads whatever registry the window holds
    // at that moment, null included.
    w.exportacao = new exporting::ExportPanel(
        {w.DstList, w.edURL, w.edUsuario, w.edSenha, w.lcModeloForcadoEmail, w.cbArquivoMorto, w.bbExportar,
         w.bbParar, w.bbVerificar, w.gaExportar, w.lbExportar, w.mmResumo, w.mmErro, w.tbResultados},
        {w.dm(), [&w] { return w.Registro.get(); }, w.messages(), w.clock(), w.programFolder()}, &w);
    // The window follows each start and end of a run, which is where Parar takes the place of
    // Executar Geração.
    QObject::connect(w.exportacao, &exporting::ExportPanel::runningChanged, &w,
                     [&w](bool running) { w.exportacaoEmAndamento(running); });
    // When the export shows its pre-run check, the window switches to the results tab so the check
    // is in view.
    QObject::connect(w.exportacao, &exporting::ExportPanel::preflightShown, &w,
                     [&w] { w.pcGeral->setCurrentWidget(w.tsResultados); });
    w.visualizacao = new LaudoViewAction(w);
    w.reportFormStartup = reportFormStartup;
}

} // namespace corvelle::app
