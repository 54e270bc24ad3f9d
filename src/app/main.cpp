// Corvelle: the data module first, then the main window; closing the window ends the program.
#include "reports/engine/FontSubstitutions.h"
#include "app/MainWindow.h"
#include "app/QtMessageService.h"
#include "app/TerminationSignals.h"
#include "app/Translations.h"
#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/RegistryFile.h"

#include "platform/RuntimeFolder.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    using namespace corvelle;
    corvelle::platform::ensureRuntimeFolder();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    app::installPortugueseTranslations(application);
    reports::engine::installFontSubstitutions();

    // The trailing slash lets the data module and the window append file names straight to the
    // folder.
    const QString programFolder = QCoreApplication::applicationDirPath() + u'/';
    // messages is declared before the data module and the window, so it is destroyed after both,
    // and either can show boxes until its own destruction.
    app::QtMessageService messages;
    platform::SystemClock clock;

    db::TdmCorvelle dmCorvelle(messages, programFolder);
    dmCorvelle.DataModuleCreate();
    app::quitOnTerminationSignals();

    app::TfmMain fmMain({dmCorvelle, messages, clock, programFolder, QCoreApplication::applicationFilePath(),
                         platform::defaultRegistryPath()});
    if (app::terminationRequested())
        return 0;
    // From here on, boxes are centred on the window. This is only done once it is known the window
    // will be shown.
    messages.setParentWindow(&fmMain);
    fmMain.show();
    return application.exec();
}
