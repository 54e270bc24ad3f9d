/*
 * Records every text it is shown and prints it to standard error. A box with no Yes button is
 * answered Ok when Ok is offered, otherwise Cancel. Yes questions are matched by their exact text
 * or their ending and answered from the two flags given at construction.
 */
#include "cli/CliMessages.h"

#include "cli/Console.h"

namespace corvelle::cli {

platform::MessageButton CliMessages::show(const platform::MessageBox &box)
{
    using platform::MessageButton;
    m_texts << box.text;
    printErr(u'[' + box.caption + QStringLiteral("] ") + box.text);
    if (!(box.buttons & int(MessageButton::Yes)))
        return (box.buttons & int(MessageButton::Ok)) ? MessageButton::Ok : MessageButton::Cancel;
    bool yes = false;
    if (box.text == u"Deseja continuar com a exportação?")
        yes = m_confirm;
    else if (box.text.endsWith(u"já foram enviados. Enviar novamente?"))
        yes = m_resend;
    return yes ? MessageButton::Yes : MessageButton::No;
}

} // namespace corvelle::cli
