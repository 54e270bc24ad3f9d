/*
  Talvora's laboratory database as Corvelle sees it: the tables and columns the program
  reads or writes, with the widths it declares. Where Talvora declares one column with
  different widths in different places, the widest is used, so every value the program
  may meet fits.

  Firebird 3, dialect 3. The database is created with default character set WIN1252 (the
  Portuguese texts are Windows-1252 bytes); columns inherit it, none declares its own.

  Foreign keys are deliberately absent except where Talvora itself has one: the program
  joins by name and by code and must cope with a requisition naming a doctor, origin or
  insurer that no longer exists, so the database must be able to hold such rows.
*/

/* ---------------------------------------------------------------- exams and requests */

CREATE TABLE EXAMES (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  SIGLA                       VARCHAR(2),
  ESTADO                      CHAR(1),
  DATALIBERACAO               TIMESTAMP,
  RESPONSAVELLIBERACAO        VARCHAR(50),
  RECEPUSU                    VARCHAR(15),
  MACROUSU                    VARCHAR(15),
  MACRORESP                   VARCHAR(15),
  MACROAUX                    VARCHAR(15),
  CONCUSU                     VARCHAR(15),
  CONCRESP                    VARCHAR(15),
  ENTRUSU                     VARCHAR(15),
  ENTRRESP                    VARCHAR(15),
  ENTRDATA                    TIMESTAMP,
  ENTRA                       VARCHAR(500),
  MATDEV                      VARCHAR(50),
  FATSITUACAO                 CHAR(1),
  FATMEDICO                   VARCHAR(15),
  ABERTO                      CHAR(1),
  MODELOIMPRESSO              VARCHAR(60),
  EXAM_IN_PENDENTE            CHAR(1),
  EXAM_TX_OBSERVACAO          BLOB SUB_TYPE TEXT,
  EXAM_NM_PENDENTERESP        VARCHAR(15),
  EXAM_IN_ASSINADO            CHAR(1),
  EXAM_IN_IMPRIMIR            CHAR(1),
  EXAM_TX_LOCAL               VARCHAR(15),
  EXAM_IN_BLOQUEADO           CHAR(1),
  EXAM_IN_INTERNET            CHAR(1),
  EXAM_NM_NUMEXAME_LABORIGEM  VARCHAR(14),
  EXAM_NM_LABORIGEM           VARCHAR(60),
  EXAM_NM_BLOQUEIORESP        VARCHAR(15),
  RESPONSAVELLIBERACAO2       VARCHAR(50),
  CONCRESP2                   VARCHAR(15),
  FATCONFERIDO                CHAR(1),
  EXAM_IN_PACQUERSITE         CHAR(1),
  EXAM_IN_PACQUEREMAIL        CHAR(1),
  EX_NR_CODIGO_BARRA          INTEGER,
  SUBE_NR_ID                  INTEGER,
  EXAM_TX_SENHA_INTERNET      VARCHAR(12),
  HASH_DATA_CRIACAO           TIMESTAMP,
  HASH                        VARCHAR(200),
  EXAM_NR_TEMPO_RECEP         INTEGER,
  EXAM_NR_TEMPO_MACRO         INTEGER,
  EXAM_NR_TEMPO_MICRO         INTEGER,
  EXAM_NR_TEMPO_CONC          INTEGER,
  CITOTECNICO                 VARCHAR(15),
  DUVIDA                      CHAR(1),
  CONSTRAINT PK_EXAMES PRIMARY KEY (NUMEXAME)
);

/* The search filters on the release date and the stage of tens of thousands of exams. */
CREATE INDEX IX_EXAMES_DATALIBERACAO ON EXAMES (DATALIBERACAO);
CREATE INDEX IX_EXAMES_ESTADO ON EXAMES (ESTADO);

CREATE TABLE REQUISICOES (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  MEDICOREQUISITANTE          VARCHAR(14),
  RECEPCAODATA                TIMESTAMP,
  PACIENTEID                  INTEGER,
  ENTREGADATA                 TIMESTAMP,
  CONVENIO                    VARCHAR(50),
  PROCEDENCIA                 VARCHAR(50),
  PRONTUARIO                  VARCHAR(50),
  REQUISICAODATA              TIMESTAMP,
  RETIRADAMATERIALDATA        TIMESTAMP,
  RETIRADAMATERIALHORA        VARCHAR(5),
  QTDPECAS                    SMALLINT,
  FIXADOR                     VARCHAR(50),
  DADOSCLINICOS               BLOB SUB_TYPE TEXT,
  DIAGNOSTICOCLINICO          BLOB SUB_TYPE TEXT,
  MATERIALESPECIFICADO        BLOB SUB_TYPE TEXT,
  MATERIALRECEBIDO            BLOB SUB_TYPE TEXT,
  CONVENIOGUIACODCONT         VARCHAR(6),
  CONVENIOUSUARIOCOD          VARCHAR(50),
  REQU_VL_TOTAL_PAGAR         DOUBLE PRECISION,
  REQU_TX_MOTIVO_GLOSA        VARCHAR(255),
  REQU_TX_CARTA_REMESSA       VARCHAR(12),
  REQU_TX_DEPENDENTE          VARCHAR(6),
  REQU_TX_CID                 VARCHAR(15),
  REQU_DT_EXPEDICAO_RG        TIMESTAMP,
  REQU_NR_CARTAO              VARCHAR(20),
  REQU_DT_VALIDADE_CARTAO     TIMESTAMP,
  CONVENIOGUIANUM             VARCHAR(20),
  REQU_IN_COBRARDE            CHAR(1),
  CONVENIOGUIANUM_PRINCIPAL   VARCHAR(20),
  REQU_TX_NOMEPLANO           VARCHAR(40),
  REQU_DT_AUTORIZACAO         DATE,
  REQU_DT_VALIDADE_SENHA      DATE,
  REQU_IN_OP1314              CHAR(1),
  REQU_IN_OP3031              CHAR(1),
  REQU_TX_PAGADOR_NOME        VARCHAR(50),
  REQU_TX_PAGADOR_CPF         VARCHAR(11),
  REQU_TX_PAGADOR_DEP_RELACAO CHAR(2),
  REQU_IN_STATUSNOTA          CHAR(1),
  REQU_TX_IDENTIFICACAONF     VARCHAR(10),
  REQU_IN_TIPO_ATENDIMENTO    VARCHAR(2),
  REQU_TX_SENHA               VARCHAR(100),
  CONVENIOGUIAOPERADORA       VARCHAR(30),
  MEDICOAUXILIAR              VARCHAR(14),
  IDADE1                      SMALLINT,
  IDADE1MEDIDA                VARCHAR(10),
  IDADE2                      SMALLINT,
  IDADE2MEDIDA                VARCHAR(10),
  CONSTRAINT PK_REQUISICOES PRIMARY KEY (NUMEXAME)
);

/* A patient's other exams are looked up by patient. */
CREATE INDEX IX_REQUISICOES_PACIENTEID ON REQUISICOES (PACIENTEID);

CREATE TABLE PACIENTES (
  PACI_NR_PACIENTE            INTEGER NOT NULL,
  NOME                        VARCHAR(50),
  RG                          VARCHAR(16),
  CPF                         VARCHAR(11),
  SEXO                        CHAR(1),
  IDADE1                      SMALLINT,
  IDADE1MEDIDA                VARCHAR(10),
  IDADE2                      SMALLINT,
  IDADE2MEDIDA                VARCHAR(10),
  IDADEIGNORADA               CHAR(1),
  ESTADOCIVIL                 CHAR(1),
  ENDERECO                    BLOB SUB_TYPE TEXT,
  TEMPORESIDENCIA             VARCHAR(10),
  PROFISSAO                   VARCHAR(30),
  LOCALTRABALHO               VARCHAR(30),
  TELEFONE1                   VARCHAR(12),
  TELEFONE2                   VARCHAR(12),
  TELEFONE3                   VARCHAR(12),
  EMAIL                       VARCHAR(50),
  DATANASCIMENTO              TIMESTAMP,
  ORIGEM                      VARCHAR(50),
  NATURALIDADE                VARCHAR(50),
  COR                         VARCHAR(50),
  RECEBER                     CHAR(1),
  PACI_NM_LOGRADOURO          VARCHAR(80),
  PACI_NM_NUMERO              VARCHAR(12),
  PACI_NM_BAIRRO              VARCHAR(50),
  PACI_NM_CEP                 VARCHAR(8),
  PACI_NM_UF                  VARCHAR(2),
  PACI_NM_MAE                 VARCHAR(50),
  PACI_NM_RESPONSAVEL         VARCHAR(50),
  PACI_NR_CNS                 VARCHAR(15),
  PACI_NR_PACIENTE_LABDESTINO INTEGER,
  PACI_NR_PASSAPORTE          VARCHAR(30),
  CONSTRAINT PK_PACIENTES PRIMARY KEY (PACI_NR_PACIENTE)
);

CREATE TABLE MEDICOS (
  CRM                         VARCHAR(14) NOT NULL,
  NOME                        VARCHAR(50),
  EMAIL                       VARCHAR(400),
  ENDERECO                    BLOB SUB_TYPE TEXT,
  TELRES                      VARCHAR(12),
  TELCOM                      VARCHAR(12),
  TELCEL                      VARCHAR(12),
  ESPECIALIDADE               VARCHAR(30),
  OBSERVACOES                 BLOB SUB_TYPE TEXT,
  RECEBER                     CHAR(1),
  MEDI_NM_CHAVE_SLINE         VARCHAR(12),
  MEDI_IN_VISIVEL             CHAR(1),
  MEDI_IN_INTERNET            CHAR(1),
  MEDI_IN_SYNCSITE            CHAR(1),
  MEDI_TX_CRMSIGLA            VARCHAR(7),
  MEDI_TX_CRMUF               VARCHAR(2),
  MEDI_TX_CPF                 VARCHAR(11),
  MEDI_IN_CBOS                VARCHAR(10),
  MEDI_TX_CODIGO_NA_OPERADORA VARCHAR(50),
  SENHA                       VARCHAR(16),
  MEDI_DT_CLIENTE_DESDE       DATE,
  CONSTRAINT PK_MEDICOS PRIMARY KEY (CRM)
);

CREATE TABLE CONVENIOS (
  NOME                        VARCHAR(50) NOT NULL,
  SIGLA                       VARCHAR(2),
  EMAIL                       VARCHAR(50),
  ENDERECO                    BLOB SUB_TYPE TEXT,
  TELCOM                      VARCHAR(12),
  TELFAX                      VARCHAR(12),
  PESSOARESPONSAVEL           VARCHAR(50),
  CNPJ                        VARCHAR(50),
  TABELAUTILIZADA             VARCHAR(50),
  OBSERVACOES                 BLOB SUB_TYPE TEXT,
  CONV_NR_LIMITE_DIAS_ENTREGA INTEGER,
  CONV_NR_PRAZO               INTEGER,
  CONV_FM_VALOR_LIQUIDO       VARCHAR(30),
  CONV_VL_CH                  DOUBLE PRECISION,
  CONV_IN_MANUAL              CHAR(1),
  CONV_IN_VISIVEL             CHAR(1),
  CONV_NR_ULTIMAGUIAUSADA     INTEGER,
  CONV_NR_MAXGUIA             INTEGER,
  CONV_CD_CODIGODOPRESTADOR   VARCHAR(20),
  CONV_CD_REGISTROANS         VARCHAR(12),
  CONV_IN_OP1314              CHAR(1),
  CONV_IN_OP30                CHAR(1),
  CONV_IN_OP40A               CHAR(1),
  CONV_CD_NAOP_MEDEXE         VARCHAR(20),
  CONV_LT_CAMPOSOBRIGATORIOS  VARCHAR(255),
  CONV_IN_CAMPOSOBRIGATORIOS  VARCHAR(50),
  CONV_IN_OP3031              CHAR(1),
  CONSTRAINT PK_CONVENIOS PRIMARY KEY (NOME)
);

CREATE TABLE PROCEDENCIAS (
  NOME                        VARCHAR(50) NOT NULL,
  SIGLA                       VARCHAR(2),
  EMAIL                       VARCHAR(400),
  ENDERECO                    BLOB SUB_TYPE TEXT,
  TELCOM                      VARCHAR(12),
  TELFAX                      VARCHAR(12),
  PESSOARESPONSAVEL           VARCHAR(50),
  CNPJ                        VARCHAR(50),
  OBSERVACOES                 BLOB SUB_TYPE TEXT,
  RECEBER                     CHAR(1),
  PROC_IN_VISIVEL             CHAR(1),
  PROC_NM_LOGRADOURO          VARCHAR(80),
  PROC_NM_NUMERO              VARCHAR(12),
  PROC_NM_BAIRRO              VARCHAR(50),
  PROC_NM_CEP                 VARCHAR(8),
  UF                          VARCHAR(2),
  CIDADE                      VARCHAR(50),
  PROC_IN_TIPOPESSOA          CHAR(1),
  PROC_NM_RAZAOSOCIAL         VARCHAR(80),
  PROC_NM_SITE                VARCHAR(50),
  PROC_NM_INSCMUNICIPAL       VARCHAR(20),
  PROC_NM_CLIENTEEM           TIMESTAMP,
  PROC_NM_STATUSCONTRATO      CHAR(1),
  PROC_NM_MOTIVOSUSPENCAO     VARCHAR(80),
  PROC_NM_LABPARCEIRO         CHAR(1),
  PROC_NM_CHAVE_SLINE         VARCHAR(12),
  PROC_IN_COBRARDE            CHAR(1),
  PROC_NR_CNES                VARCHAR(14),
  PROC_IN_INTERNET            CHAR(1),
  PROC_IN_SYNCSITE            CHAR(1),
  CONSTRAINT PK_PROCEDENCIAS PRIMARY KEY (NOME)
);

CREATE TABLE TIPOSEXAME (
  SIGLA                       VARCHAR(2) NOT NULL,
  NOME                        VARCHAR(50),
  CONSTRAINT PK_TIPOSEXAME PRIMARY KEY (SIGLA)
);

CREATE TABLE SIGLAS (
  SIGLA                       VARCHAR(2) NOT NULL,
  NOME                        VARCHAR(50),
  ULTIMONUMERO                INTEGER,
  ULTIMOANO                   VARCHAR(4),
  SIGLA_TIPOSEXAME            VARCHAR(2),
  CONSTRAINT PK_SIGLAS PRIMARY KEY (SIGLA),
  CONSTRAINT FK_SIGLAS_TIPOSEXAME FOREIGN KEY (SIGLA_TIPOSEXAME) REFERENCES TIPOSEXAME (SIGLA)
);

/* Talvora keeps this unique index beside the primary key; it is part of its schema. */
CREATE UNIQUE INDEX UX_SIGLAS_SIGLA ON SIGLAS (SIGLA);

/* ---------------------------------------------------------------- report sections */

CREATE TABLE MACROSCOPIAS (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  PECA                        INTEGER NOT NULL,
  MACR_DT_EXAME               TIMESTAMP,
  CESTA                       VARCHAR(4),
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  REPRESENTACAO               CHAR(1),
  CONSTRAINT PK_MACROSCOPIAS PRIMARY KEY (NUMEXAME, PECA)
);

CREATE TABLE MICROSCOPIAS (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  PECA                        INTEGER NOT NULL,
  MICR_DT_EXAME               TIMESTAMP,
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_MICROSCOPIAS PRIMARY KEY (NUMEXAME, PECA)
);

CREATE TABLE CONCLUSOES (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  PECA                        INTEGER NOT NULL,
  CONC_DT_CONCLUSAO           TIMESTAMP,
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  CODIGOTOP                   VARCHAR(15),
  TOPOGRAFIACODIGO            VARCHAR(15),
  TOPOGRAFIA_TEXTO            VARCHAR(255),
  CODIGOREG                   VARCHAR(15),
  REGIAOCODIGO                VARCHAR(15),
  REGIAOTEXTO                 VARCHAR(255),
  CONSTRAINT PK_CONCLUSOES PRIMARY KEY (NUMEXAME, PECA)
);

CREATE TABLE MORFOLOGIA (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  PECA                        INTEGER NOT NULL,
  CODIGO                      VARCHAR(15),
  MORFOLOGIACODIGO            VARCHAR(15),
  MORFOLOGIATEXTO             VARCHAR(255)
);

CREATE INDEX IX_MORFOLOGIA_PECA ON MORFOLOGIA (NUMEXAME, PECA);

CREATE TABLE FRAGMENTOS (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  MACROPECA                   INTEGER NOT NULL,
  FRAG_NR_FRAGMENTO           INTEGER NOT NULL,
  GRUPO                       VARCHAR(30),
  REGIAO                      VARCHAR(4),
  /* "X" marks a recut. */
  RECORTE                     VARCHAR(1),
  DESCRICAO                   VARCHAR(30),
  QTD                         SMALLINT,
  CAPSQTD                     SMALLINT,
  DESCRICAO1                  VARCHAR(2000),
  DESCRICAO2                  VARCHAR(2000),
  CONSTRAINT PK_FRAGMENTOS PRIMARY KEY (NUMEXAME, MACROPECA, FRAG_NR_FRAGMENTO)
);

/* Coded descriptions; the three key columns are not read by the program. */
CREATE TABLE DESCCOD (
  CAMPO                       VARCHAR(50),
  GRUPO                       VARCHAR(50),
  CODIGO                      VARCHAR(50),
  DESCRICAO                   BLOB SUB_TYPE TEXT
);

/* ---------------------------------------------------------------- images
   The pictures are JPEG files in the images folder, named after the row's exam, section
   letter, piece and picture number; the rows hold the legend and the show flag ("F" hides). */

CREATE TABLE IMAGENSMACRO (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  PECA                        INTEGER NOT NULL,
  IMMA_NR_IMAGEM              INTEGER NOT NULL,
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  IMMA_IN_EXIBIR              CHAR(1),
  CONSTRAINT PK_IMAGENSMACRO PRIMARY KEY (NUMEXAME, PECA, IMMA_NR_IMAGEM)
);

CREATE TABLE IMAGENSMICRO (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  PECA                        INTEGER NOT NULL,
  IMMI_NR_IMAGEM              INTEGER NOT NULL,
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  IMMI_IN_EXIBIR              CHAR(1),
  CONSTRAINT PK_IMAGENSMICRO PRIMARY KEY (NUMEXAME, PECA, IMMI_NR_IMAGEM)
);

CREATE TABLE IMAGENSCONC (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  PECA                        INTEGER NOT NULL,
  IMCO_NR_IMAGEM              INTEGER NOT NULL,
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  IMCO_IN_EXIBIR              CHAR(1),
  CONSTRAINT PK_IMAGENSCONC PRIMARY KEY (NUMEXAME, PECA, IMCO_NR_IMAGEM)
);

/* Pictures of the exam as a whole; TIPO supplies the letter of the file name. */
CREATE TABLE IMAGENS (
  IMAGENS_ID                  INTEGER NOT NULL,
  NUMEXAME                    VARCHAR(14),
  TIPO                        CHAR(2),
  PECA                        INTEGER,
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  IMCO_IN_EXIBIR              CHAR(1),
  CONSTRAINT PK_IMAGENS PRIMARY KEY (IMAGENS_ID)
);

CREATE INDEX IX_IMAGENS_NUMEXAME ON IMAGENS (NUMEXAME);

/* ---------------------------------------------------------------- procedures and billing */

CREATE TABLE PROCEDIMENTOS (
  SIGLA                       VARCHAR(2) NOT NULL,
  NOME                        VARCHAR(90),
  PROS_CD_AMB                 VARCHAR(12),
  CM                          VARCHAR(2),
  CONSTRAINT PK_PROCEDIMENTOS PRIMARY KEY (SIGLA)
);

CREATE TABLE PROCEDIMENTO (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  SIGLA                       VARCHAR(2) NOT NULL,
  QTD                         SMALLINT,
  PROC_NM_MEDICO              VARCHAR(15),
  VALOR_PAGO                  DECIMAL(18,2),
  VALOR_GLOSADO               DECIMAL(18,2),
  VALOR_COBRADO               DECIMAL(18,4),
  QTD_AUTORIZADA              INTEGER,
  COD_AUTORIZACAO             VARCHAR(250),
  CONSTRAINT PK_PROCEDIMENTO PRIMARY KEY (NUMEXAME, SIGLA)
);

/* The insurer's price of a procedure; CM "CH" means the price is in fee units. */
CREATE TABLE PROCEDIMENTOSCONVENIOS (
  PROCEDIMENTO                VARCHAR(2) NOT NULL,
  CONVENIO                    VARCHAR(50) NOT NULL,
  VALOR                       DOUBLE PRECISION,
  CM                          VARCHAR(2),
  PRCO_CD_TABELA              CHAR(2),
  CONSTRAINT PK_PROCEDIMENTOSCONVENIOS PRIMARY KEY (PROCEDIMENTO, CONVENIO)
);

CREATE TABLE LANCAMENTOS (
  LANC_CD_LANCAMENTO          INTEGER NOT NULL,
  LANC_DT_LANCAMENTO          TIMESTAMP,
  LANC_NR_HIST_PARCELA        SMALLINT,
  LANC_DT_HIST_PREVISTO       TIMESTAMP,
  LANC_VL_LANCAMENTO          DECIMAL(18,2),
  LANC_TP_PERIODICIDADE       CHAR(3),
  LANC_DT_HIST_EFETUADO       TIMESTAMP,
  LANC_TX_OBSERVACAO          VARCHAR(255),
  LANC_NR_HIST_DOCUMENTO      VARCHAR(20),
  LANC_IN_PERIODICIDADE_ATIVA CHAR(1),
  LANC_IN_HIST_ESPECIE        CHAR(3),
  AGRU_TX_GRUPO               VARCHAR(80),
  LANC_IN_ESTADO              CHAR(1),
  LANC_IN_OPERACAO            CHAR(1),
  LANC_NM_ENVOLVIDO           VARCHAR(250),
  LANC_VL_SALDO_ATUAL         DOUBLE PRECISION,
  CONT_NM_CONTA_TRANSFERENCIA VARCHAR(30),
  CONT_NM_CONTA               VARCHAR(30),
  NUMEXAME                    VARCHAR(14),
  COMP_NR_ID                  INTEGER,
  LANC_TX_TIPO_RETIRADA       CHAR(1),
  SIGLA                       VARCHAR(2),
  LANC_DT_REFERENTE_A         TIMESTAMP,
  LANC_TX_SUBCATEGORIA        VARCHAR(80),
  CONSTRAINT PK_LANCAMENTOS PRIMARY KEY (LANC_CD_LANCAMENTO)
);

CREATE INDEX IX_LANCAMENTOS_NUMEXAME ON LANCAMENTOS (NUMEXAME);

/* ---------------------------------------------------------------- material */

CREATE TABLE MATERIAL (
  MATE_MATERIAL               VARCHAR(90) NOT NULL,
  CONSTRAINT PK_MATERIAL PRIMARY KEY (MATE_MATERIAL)
);

CREATE TABLE MATERIAIS (
  NUMEXAME                    VARCHAR(14),
  MATE_NR_ID                  INTEGER NOT NULL,
  MATE_MATERIAL               VARCHAR(90),
  MATE_QTD                    INTEGER,
  MATE_IDENTIFICACAO          VARCHAR(14),
  MATE_STATUS                 CHAR(1),
  MATE_ARQLOCAL               VARCHAR(30),
  MATE_ARQDATA                TIMESTAMP,
  MATE_DATA_DEV               TIMESTAMP,
  MATE_OBSERVACAO             VARCHAR(120),
  MATE_QTD_BLOCOS             INTEGER,
  MATE_QTD_LAMINAS            INTEGER,
  MATE_QTD_BLOCOS_DEV         INTEGER,
  MATE_QTD_LAMINAS_DEV        INTEGER,
  PROD_NR_ID                  INTEGER,
  PROD_QTDE                   INTEGER,
  CONSTRAINT PK_MATERIAIS PRIMARY KEY (MATE_NR_ID)
);

CREATE INDEX IX_MATERIAIS_NUMEXAME ON MATERIAIS (NUMEXAME);

/* ---------------------------------------------------------------- additional techniques
   TECN_TX_TIPO: "A" immunohistochemistry antibody, "C" special stain, "O" other technique. */

CREATE TABLE TEC_ADI_TECNICA (
  TECN_NR_ID                  INTEGER NOT NULL,
  TECN_TX_NOME                VARCHAR(300),
  TECN_TX_CLONE               VARCHAR(300),
  TECN_TX_DILUICAO            INTEGER,
  TECN_TX_TIPO                CHAR(1),
  CONSTRAINT PK_TEC_ADI_TECNICA PRIMARY KEY (TECN_NR_ID)
);

CREATE TABLE TEC_ADI_SOLICIT_E_RESULT (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  TECN_NR_ID                  INTEGER,
  SOLI_NR_ORDEM               SMALLINT,
  RESU_TX_RESULTADO           VARCHAR(80),
  SOLI_TX_PERCENTUAL          VARCHAR(10),
  STAT_TX_LOCAL               VARCHAR(50),
  SOLI_TX_OBSERVACAO_PARA_TECNICO VARCHAR(300),
  SOLI_TX_BLOCO               VARCHAR(80),
  SOLI_TX_TECNICO_RESP        VARCHAR(15),
  SOLI_TX_SOLICITANTE         VARCHAR(15),
  SOLI_DT_ENTREGAR_ATE        TIMESTAMP,
  SOLI_DT_SOLICITACAO         TIMESTAMP,
  SOLI_DT_REALIZADO           TIMESTAMP,
  SOLI_TX_CONTROLE            VARCHAR(80),
  /* "F" keeps the technique out of the laudo; null shows it. */
  SOLI_TX_VISIVEL_NO_LAUDO    CHAR(1)
);

CREATE INDEX IX_TEC_ADI_SOLICIT_NUMEXAME ON TEC_ADI_SOLICIT_E_RESULT (NUMEXAME);

/* ---------------------------------------------------------------- slide batches */

CREATE TABLE LOTES (
  NOME                        VARCHAR(6) NOT NULL,
  LOTE_DT_LOTE                TIMESTAMP NOT NULL,
  ESTADO                      CHAR(1),
  PATOLOGISTA                 VARCHAR(15),
  CONSTRAINT PK_LOTES PRIMARY KEY (NOME, LOTE_DT_LOTE)
);

CREATE TABLE LOTESDET (
  LOTENOME                    VARCHAR(6) NOT NULL,
  NUMEXAME                    VARCHAR(14) NOT NULL,
  LOTEDATA                    TIMESTAMP NOT NULL,
  QTD                         INTEGER,
  ARQESP                      VARCHAR(1),
  LAMARQ                      VARCHAR(1),
  CONSTRAINT PK_LOTESDET PRIMARY KEY (LOTENOME, LOTEDATA, NUMEXAME)
);

CREATE INDEX IX_LOTESDET_NUMEXAME ON LOTESDET (NUMEXAME);

/* ---------------------------------------------------------------- workflow, diary, messages */

CREATE TABLE SUBETAPAS (
  SUBE_NR_ID                  INTEGER NOT NULL,
  SUBE_TX_DESCRICAO           VARCHAR(50),
  CONSTRAINT PK_SUBETAPAS PRIMARY KEY (SUBE_NR_ID)
);

CREATE TABLE EXAME_SUBETAPA (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  EXSU_NR_SUBE_ANTERIOR       INTEGER,
  EXSU_NR_SUBE_ATUAL          INTEGER,
  EXSU_DATA_ENVIO             TIMESTAMP,
  EXSU_TX_USUARIO             VARCHAR(15)
);

CREATE INDEX IX_EXAME_SUBETAPA_NUMEXAME ON EXAME_SUBETAPA (NUMEXAME);

CREATE TABLE DIARIO (
  NUMEXAME                    VARCHAR(14),
  DIAR_NR_ID                  INTEGER NOT NULL,
  DIAR_TX_RESUMO              VARCHAR(90),
  DIAR_TX_DESCRICAO           BLOB SUB_TYPE TEXT,
  DIAR_TX_USUARIO             VARCHAR(15),
  DIAR_DT_DATA                TIMESTAMP,
  DIAR_TX_NOMEARQUIVO         VARCHAR(90),
  DIAR_IN_EXIBIR_ALERTA       CHAR(1),
  DIAR_TX_CONCRESP            VARCHAR(15),
  DIAR_IN_STATUS              CHAR(1),
  DIAR_TX_CABECALHO           VARCHAR(255),
  DIAR_IN_EXIBIR_NO_LAUDO     CHAR(1),
  CONSTRAINT PK_DIARIO PRIMARY KEY (DIAR_NR_ID)
);

CREATE INDEX IX_DIARIO_NUMEXAME ON DIARIO (NUMEXAME);

CREATE TABLE EXAMES_MENSAGEM (
  EXAMES_MENSAGEM_ID          INTEGER NOT NULL,
  NUMEXAME                    VARCHAR(14),
  DATA                        TIMESTAMP,
  MENSAGEM                    VARCHAR(500),
  USUARIOID                   VARCHAR(15),
  CONSTRAINT PK_EXAMES_MENSAGEM PRIMARY KEY (EXAMES_MENSAGEM_ID)
);

/* Import and export events; the program's insert leaves the key to the database. */
CREATE TABLE EXAMES_IMPO_EXPO (
  EXAMES_IMPO_EXPO_ID         INTEGER NOT NULL,
  NUMEXAME                    VARCHAR(14) NOT NULL,
  DATA                        TIMESTAMP NOT NULL,
  TIPO                        VARCHAR(2) NOT NULL,
  FERRAMENTA                  VARCHAR(100),
  TIPO_DESTINATARIO           VARCHAR(300),
  DESTINATARIO                VARCHAR(400),
  USUARIOID                   VARCHAR(15),
  CONSTRAINT PK_EXAMES_IMPO_EXPO PRIMARY KEY (EXAMES_IMPO_EXPO_ID)
);

/* The search joins the events of one tool to every exam it lists. */
CREATE INDEX IX_EXAMES_IMPO_EXPO_NUMEXAME ON EXAMES_IMPO_EXPO (NUMEXAME);

CREATE GENERATOR GEN_EXAMES_IMPO_EXPO_ID;

SET TERM ^ ;

CREATE TRIGGER EXAMES_IMPO_EXPO_BI FOR EXAMES_IMPO_EXPO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.EXAMES_IMPO_EXPO_ID IS NULL) THEN
    NEW.EXAMES_IMPO_EXPO_ID = GEN_ID(GEN_EXAMES_IMPO_EXPO_ID, 1);
END^

SET TERM ; ^

/* Pathology exams of earlier systems, kept for reference. */
CREATE TABLE RESULTADOS_ANTIGOS (
  NUMEXAME                    VARCHAR(14),
  ESTADO                      VARCHAR(1),
  FATSITUACAO                 VARCHAR(1),
  RECEPUSU                    VARCHAR(15),
  MACROUSU                    VARCHAR(15),
  CONCUSU                     VARCHAR(45),
  RESPONSAVELLIBERACAO        VARCHAR(50),
  ENTRRESP                    VARCHAR(15),
  ENTRA                       VARCHAR(50),
  MODELOIMPRESSO              VARCHAR(60),
  ENTRDATA                    TIMESTAMP,
  DATALIBERACAO               TIMESTAMP,
  RECEPCAODATA                TIMESTAMP,
  REQUISICAODATA              TIMESTAMP,
  CONVENIO                    VARCHAR(100),
  PROCEDENCIA                 VARCHAR(100),
  PRONTUARIO                  VARCHAR(10),
  DADOSCLINICOS               BLOB SUB_TYPE TEXT,
  DIAGNOSTICOCLINICO          BLOB SUB_TYPE TEXT,
  MATERIALESPECIFICADO        BLOB SUB_TYPE TEXT,
  CONVENIOGUIANUM             VARCHAR(20),
  CONVENIOUSUARIOCOD          VARCHAR(20),
  REQU_VL_TOTAL_PAGAR         DECIMAL(18,2),
  REQU_TX_NOMEPLANO           VARCHAR(40),
  PACIENTEID                  INTEGER,
  MEDICOREQUISITANTE          VARCHAR(14),
  NOME                        VARCHAR(100),
  RG                          VARCHAR(16),
  SEXO                        VARCHAR(1),
  IDADE1                      SMALLINT,
  IDADE1MEDIDA                VARCHAR(10),
  ESTADOCIVIL                 CHAR(1),
  ENDERECO                    BLOB SUB_TYPE TEXT,
  TELEFONE1                   VARCHAR(12),
  TELEFONE2                   VARCHAR(12),
  TELEFONE3                   VARCHAR(12),
  EMAIL                       VARCHAR(50),
  DATANASCIMENTO              TIMESTAMP,
  PACI_NM_MAE                 VARCHAR(100),
  PACI_NM_RESPONSAVEL         VARCHAR(100),
  DESCRICAO                   BLOB SUB_TYPE TEXT,
  NOMEMEDREQUISITANTE         VARCHAR(100),
  TOPOGRAFIA                  VARCHAR(255),
  MORFOLOGIA                  VARCHAR(255)
);

/* The cytology check form: C01 to C53 are ticks, except four free-text answers. */
CREATE TABLE CITOLOGIAS (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  C01 CHAR(1), C02 CHAR(1), C03 CHAR(1), C04 CHAR(1), C05 CHAR(1),
  C06 CHAR(1), C07 CHAR(1), C08 CHAR(1), C09 CHAR(1), C10 CHAR(1),
  C11 CHAR(1), C12 CHAR(1), C13 CHAR(1), C14 VARCHAR(120), C15 CHAR(1),
  C16 CHAR(1), C17 CHAR(1), C18 CHAR(1), C19 CHAR(1), C20 CHAR(1),
  C21 CHAR(1), C22 CHAR(1), C23 CHAR(1), C24 CHAR(1), C25 CHAR(1),
  C26 CHAR(1), C27 CHAR(1), C28 VARCHAR(120), C29 CHAR(1), C30 CHAR(1),
  C31 CHAR(1), C32 CHAR(1), C33 CHAR(1), C34 CHAR(1), C35 CHAR(1),
  C36 CHAR(1), C37 VARCHAR(120), C38 CHAR(1), C39 CHAR(1), C40 CHAR(1),
  C41 CHAR(1), C42 CHAR(1), C43 CHAR(1), C44 CHAR(1), C45 CHAR(1),
  C46 CHAR(1), C47 CHAR(1), C48 CHAR(1), C49 CHAR(1), C50 CHAR(1),
  C51 CHAR(1), C52 VARCHAR(120), C53 CHAR(1),
  C54                         BLOB SUB_TYPE TEXT,
  CITOTECNICA                 VARCHAR(15),
  CONSTRAINT PK_CITOLOGIAS PRIMARY KEY (NUMEXAME)
);

/* ---------------------------------------------------------------- users and security */

CREATE TABLE SEGUSUARIOS (
  USUARIOID                   VARCHAR(15) NOT NULL,
  NOME                        VARCHAR(50),
  SENHA                       VARCHAR(8),
  CRM                         VARCHAR(14),
  IMAGEM_ASSINATURA           BLOB SUB_TYPE BINARY,
  SEGU_TX_CPF                 VARCHAR(12),
  SEGU_TX_OBSERVACAO          VARCHAR(150),
  USUA_TX_CRMSIGLA            VARCHAR(7),
  USUA_TX_CRMUF               VARCHAR(2),
  CONSTRAINT PK_SEGUSUARIOS PRIMARY KEY (USUARIOID)
);

/* Talvora writes these two in lower case; unquoted, the names are the same as upper case. */
CREATE TABLE segusuariosgrupos (
  usuarioid                   VARCHAR(15) NOT NULL,
  grupoid                     VARCHAR(50) NOT NULL,
  CONSTRAINT PK_SEGUSUARIOSGRUPOS PRIMARY KEY (usuarioid, grupoid)
);

CREATE TABLE segpermissoes (
  grupoid                     VARCHAR(50) NOT NULL,
  acaoid                      VARCHAR(50) NOT NULL,
  CONSTRAINT PK_SEGPERMISSOES PRIMARY KEY (grupoid, acaoid)
);

/* Every signer of an exam; ORDEM 0 is the first signature, 1 the second. */
CREATE TABLE ASSINATURA_MULTIPLA (
  NUMEXAME                    VARCHAR(14) NOT NULL,
  ORDEM                       INTEGER NOT NULL,
  CONCRESP                    VARCHAR(15),
  CONSTRAINT PK_ASSINATURA_MULTIPLA PRIMARY KEY (NUMEXAME, ORDEM)
);

/* ---------------------------------------------------------------- laboratory and settings */

/* The row in use is the one whose EMPR_TX_CAMPO4 is "1". */
CREATE TABLE EMPRESA (
  EMPR_TX_RAZAO_SOCIAL        VARCHAR(60),
  EMPR_TX_NOME_FANTASIA       VARCHAR(60),
  EMPR_NR_CNPJ                VARCHAR(18) NOT NULL,
  EMPR_TX_ENDERECO            BLOB SUB_TYPE TEXT,
  EMPR_NR_TELEFONE            VARCHAR(12),
  EMPR_NR_TELFAX              VARCHAR(12),
  EMPR_TX_CIDADE              VARCHAR(50),
  EMPR_TX_ESTADO              VARCHAR(50),
  EMPR_TX_CAMPO1              VARCHAR(50),
  EMPR_TX_CAMPO2              VARCHAR(50),
  EMPR_TX_CAMPO3              VARCHAR(50),
  EMPR_TX_CAMPO4              VARCHAR(50),
  EMPR_NR_CNES                VARCHAR(14),
  EMPR_TX_PATRESP_CPF         VARCHAR(11),
  EMPR_TX_PATRESP_NOME        VARCHAR(50),
  EMPR_TX_PATRESP_CRM         VARCHAR(10),
  EMPR_TX_PATRESP_CRMUF       VARCHAR(2),
  CONSTRAINT PK_EMPRESA PRIMARY KEY (EMPR_NR_CNPJ)
);

/* Settings shared with Talvora; a CHAVE equal to an exam-type sigla names that type's
   laudo model. */
CREATE TABLE OPCOES (
  CHAVE                       VARCHAR(50) NOT NULL,
  VALOR                       VARCHAR(50),
  CONSTRAINT PK_OPCOES PRIMARY KEY (CHAVE)
);

/* Names of the stored report layouts per report kind (3: laudo). The layouts themselves
   are files in the models folder; TEMPLATE is Talvora's own column and stays empty here. */
CREATE TABLE TEMPLATES (
  NOME                        VARCHAR(60) NOT NULL,
  TIPO                        INTEGER NOT NULL,
  TEMPLATE                    BLOB SUB_TYPE BINARY,
  CONSTRAINT PK_TEMPLATES PRIMARY KEY (NOME, TIPO)
);
