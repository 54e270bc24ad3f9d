/*
 * Builds the text --help prints: fixed Portuguese paragraphs for each command, with the stage list
 * filled in at run time from the search layer's captions. The exit-code table at its end repeats
 * the numbers of ExportExitCode in ExitCode.h. The defaults it quotes (30 days, the 10-minute
 * sender limit, option 180) are written out here rather than read from the code that applies them,
 * so a change there must be repeated in this text.
 */
#include "cli/CliOptions.h"

#include "search/StageChoices.h"

namespace corvelle::cli {

// Returns the whole text ending in a newline; main writes it unchanged to standard output with
// fputs, so nothing is added after it.
QString helpText()
{
    // One line per stage, built before the literal parts because a string literal cannot hold a
    // list that is only known at run time.
    QString stages;
    // The captions keep the order the search layer gives them; the help shows that order
    // unchanged.
    const QStringList captions = search::stageCaptions();
    // Positions count from 0 in caption order: with three captions A, B and C the lines read "
    // 0  A", "      1  B" and "      2  C". The index is substituted first, so each caption is
    // placed as it stands even if it holds a percent sign.
    for (int i = 0; i < captions.size(); ++i)
        stages += QStringLiteral("      %1  %2\n").arg(i).arg(captions.at(i));

    // Two literals are joined around the stage lines: the first ends at the --etapa option, whose
    // values follow it, and the second goes on with the options after it. Each line carries its
    // own \n, and option descriptions are padded so their text starts in one column; a new option
    // needs the same padding to line up. The scheduled example "listar | exportar --sim -" relies
    // on listar printing one exam number per line and on "-" reading standard input, as main does.
    return QStringLiteral(
               "corvelle-cli: exportação de laudos para a Unimed sem a janela do Corvelle.\n"
               "Usa o mesmo TALVORA.INI (banco, URL, usuário e senha do serviço) e as mesmas\n"
               "configurações do Corvelle, e faz exatamente o que os botões \"Listar\" e\n"
               "\"Executar Geração\" fazem.\n"
               "\n"
               "Uso:\n"
               "  corvelle-cli listar [filtros]\n"
               "  corvelle-cli exportar [--arquivo-morto] [--modelo NOME] [--sim] [--reenviar]\n"
               "                        [--tempo-limite SEGUNDOS] EXAME... | -\n"
               "  corvelle-cli historico [--de DD/MM/AAAA] [--ate DD/MM/AAAA] [--exame INÍCIO]\n"
               "  corvelle-cli --help\n"
               "\n"
               "listar: escreve, um por linha, os números dos exames que \"Listar\" listaria.\n"
               "Sem filtros valem os da janela ao abrir: etapa \"Entrega\" e liberação nos\n"
               "últimos 30 dias, só exames ainda não enviados.\n"
               "  --medico CRM                 médico requisitante\n"
               "  --procedencia NOME           procedência\n"
               "  --convenio NOME              convênio\n"
               "  --tipo SIGLA                 tipo de exame\n"
               "  --etapa POSIÇÃO|NOME         etapa, pela posição ou pelo nome:\n")
        + stages
        + QStringLiteral(
               "  --sem-etapa                  sem filtro de etapa\n"
               "  --recepcao DD/MM/AAAA DD/MM/AAAA   recebidos entre as duas datas\n"
               "  --liberacao DD/MM/AAAA DD/MM/AAAA  liberados entre as duas datas\n"
               "  --sem-liberacao              sem filtro de data de liberação\n"
               "  --exames DE ATE              números de exame de DE até ATE\n"
               "  --ja-enviados                só os exames já enviados\n"
               "\n"
               "exportar: envia os exames dados (ou, com \"-\", os lidos da entrada padrão, um\n"
               "por linha), como \"Executar Geração\". As linhas do resumo saem na saída padrão,\n"
               "as linhas de erro e cada mensagem na saída de erro, como \"[Título] texto\". Os\n"
               "arquivos de log ficam em Logs, na pasta do programa.\n"
               "  --arquivo-morto              envia os exames aceitos para o arquivo morto\n"
               "  --modelo NOME                modelo de laudo forçado (padrão: o da opção 180);\n"
               "                               um nome fora do cadastro de modelos de laudo\n"
               "                               recusa a exportação antes de enviar qualquer exame;\n"
               "                               --modelo \"\" deixa valer o modelo de cada exame\n"
               "  --sim                        responde Sim à pergunta \"Deseja continuar com a\n"
               "                               exportação?\"; sem ela nada é enviado\n"
               "  --reenviar                   envia de novo os exames que já foram enviados\n"
               "                               (e os de um envio interrompido sem resposta);\n"
               "                               sem ela eles são pulados, cada um com uma linha\n"
               "  --tempo-limite SEGUNDOS      tempo máximo de cada execução do enviador\n"
               "                               (padrão: 10 minutos)\n"
               "\n"
               "historico: o que o Corvelle enviou e o serviço aceitou, do mais recente ao mais\n"
               "antigo, uma linha por envio: data e hora, exame e número de protocolo (da última\n"
               "resposta do exame guardada em XML, na pasta do programa; vazio sem ela).\n"
               "  --de DD/MM/AAAA              enviados a partir deste dia\n"
               "  --ate DD/MM/AAAA             enviados até este dia, inclusive\n"
               "  --exame INÍCIO               só os exames cujo número começa assim\n"
               "\n"
               "Um exame dado duas vezes (também com brancos no fim) é enviado uma vez só. Cada\n"
               "exame aceito pelo serviço é anotado em Corvelle_ENVIOS_PENDENTES.txt, na pasta\n"
               "do programa, antes de ser registrado no banco; a execução seguinte registra os\n"
               "que ficaram sem registro, sem enviá-los de novo. Dois envios ao mesmo tempo no\n"
               "mesmo banco não enviam o mesmo exame: o exame em envio em outra estação é pulado.\n"
               "SIGTERM, SIGINT ou SIGHUP durante a exportação: o exame em andamento é\n"
               "concluído (enviado, julgado e registrado) e a exportação para, com seus logs.\n"
               "\n"
               "Para qualquer comando:\n"
               "  --pasta PASTA                pasta do programa (TALVORA.INI, unimed-1.0.jar,\n"
               "                               TEMP, XML e Logs); padrão: a pasta do corvelle-cli\n"
               "  --registro ARQUIVO           arquivo do registro do usuário; padrão: a variável\n"
               "                               CORVELLE_REGISTRO ou o arquivo do usuário\n"
               "\n"
               "Exemplo agendado:\n"
               "  corvelle-cli listar | corvelle-cli exportar --sim -\n"
               "\n"
               "Código de saída de exportar:\n"
               "  0  todos os exames foram aceitos e registrados (ou nenhum foi dado)\n"
               "  1  algum exame foi pulado ou recusado, ou a pergunta não foi confirmada\n"
               "  2  a execução terminou em erro, não pôde começar, não gravou os logs ou não\n"
               "     restaurou as opções de impressão do laudo\n"
               "  3  um exame aceito pelo serviço não pôde ser registrado como exportado: a\n"
               "     exportação parou nele; a próxima execução o registra sem reenviá-lo\n"
               "  4  interrompida por SIGTERM, SIGINT ou SIGHUP entre dois exames\n"
               "listar e historico: 0, ou 2 em erro.\n");
}

} // namespace corvelle::cli
