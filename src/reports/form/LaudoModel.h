#pragma once
// Which stored layout a report uses: the file of a template name, and the laudo model of an
// exam (its printed model, else the model of its exam type, else the default model).
#include <QString>

namespace corvelle::db { class TdmCorvelle; }
namespace corvelle::settings { class TRegistro; }
namespace corvelle::platform { class MessageService; }

namespace corvelle::reports {

// "<Padrão>" is the kind's default file ("-Padrão-3.rtm" for the laudo); any other name is
// name + kind + ".rtm" with every "/" removed afterwards. The name is used untrimmed.
QString templateFileName(const QString &name, int kind);

// ModeloDoExame: the exam's printed model when it is one of the laudo templates (any letter
// case), else option 180 after saying so; without a printed model, the first OPCOES row whose
// key begins with the exam type, else option 180.
QString ModeloDoExame(db::TdmCorvelle &dm, settings::TRegistro &registro, platform::MessageService &messages,
                      const QString &modeloImpresso, const QString &tipoExame);

} // namespace corvelle::reports
