#include "cli/CliOptions.h"

#include "search/StageChoices.h"

namespace corvelle::cli {

QString helpText()
{
    QString stages;
    const QStringList captions = search::stageCaptions();
    for (int i = 0; i < captions.size(); ++i)
        stages += QStringLiteral("      %1  %2\n").arg(i).arg(captions.at(i));

    return QStringLiteral(
               "corvelle-cli: exportação de laudos para a Unimed sem a janela do Corvelle.\n"
               "Usa o mesmo TALVORA.INI (banco, URL, usuário e senha do serviço) e as mesmas\n"
               "configurações do Corvelle, e faz exatamente o que os botões \"Listar\" e\n"
               "\"Executar Geração\" fazem.\n"
               "\n"
               "Uso:\n"
               "  corvelle-cli listar [filtros]\n"
               "  corvelle-cli exportar [--arquivo-morto] [--modelo NOME] [--sim] EXAME... | -\n"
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
               "  --modelo NOME                modelo de laudo forçado (padrão: o da opção 180)\n"
               "  --sim                        responde Sim à pergunta \"Deseja continuar com a\n"
               "                               exportação?\"; sem ela nada é enviado\n"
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
               "Código de saída de exportar: 0 quando todos os exames foram aceitos (ou nenhum\n"
               "foi dado), 1 quando algum foi pulado, recusado ou não confirmado, 2 quando a\n"
               "execução terminou em erro (ou não pôde começar). listar: 0, ou 2 em erro.\n");
}

} // namespace corvelle::cli
