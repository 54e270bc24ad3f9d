/*
 * Builds the free texts of a demo exam from fixed Portuguese specimen templates. makeExamTexts
 * chooses a Specimen for each piece from the exam type, and pieceFrom turns it into PieceTexts.
 * filled replaces every '#' placeholder with a random digit, so one template yields different
 * numbers each time. The request's clinical data and diagnosis come from the first piece's
 * specimen. All templates are function-local statics, built on first use and shared by every later
 * call.
 */
#include "schema/generator/ReportTexts.h"

namespace corvelle::schema {

namespace {

// One kind of specimen with every text it produces. In the texts each "#" becomes a random
// digit from 1 to 9, so measurements, weights and counts vary from exam to exam.
struct Specimen {
    // The fields are filled by aggregate initialization in this order, so each table entry must
    // give its values in the same order. An entry may leave off breast, which then stays false.
    const char16_t *material;
    const char16_t *clinicalData;
    const char16_t *clinicalDiagnosis;
    const char16_t *macroscopy;
    const char16_t *microscopy;
    // One of these is chosen per piece; an entry with a single conclusion always yields that one.
    std::vector<const char16_t *> conclusions;
    const char16_t *topography;
    const char16_t *topographyCode;
    const char16_t *morphology;
    const char16_t *morphologyCode;
    // Cassette labels. The non-anatomic specimens further down leave this empty.
    std::vector<const char16_t *> fragments;
    bool breast = false;
};

// Returns the static vector by reference, so random.pick chooses from it without building it
// again.
const std::vector<Specimen> &anatomicSpecimens()
{
    // Built once, on the first call. Only the mammary sector entry sets breast to true.
    static const std::vector<Specimen> specimens = {
        {u"Vesícula biliar",
         u"Dor em hipocôndrio direito há # meses, com piora após refeições gordurosas.",
         u"Colelitíase sintomática.",
         u"Vesícula biliar aberta, medindo #,# x #,# cm, com serosa lisa e brilhante. Parede com espessura de até 0,# cm. "
         u"Mucosa aveludada, esverdeada. Acompanham # cálculos amarelados, facetados, o maior medindo 1,# cm.",
         u"Os cortes mostram parede vesicular com seios de Rokitansky-Aschoff, fibrose e infiltrado inflamatório "
         u"linfoplasmocitário. Não se observam atipias.",
         {u"Colecistite crônica calculosa.", u"Colecistite crônica calculosa com colesterolose."},
         u"Vesícula biliar", u"C23.9", u"Colecistite crônica", u"M40000",
         {u"Colo", u"Corpo", u"Fundo"}},
        {u"Apêndice cecal",
         u"Dor em fossa ilíaca direita há # dias, febre e leucocitose.",
         u"Apendicite aguda.",
         u"Apêndice cecal medindo #,# cm de comprimento por 0,# cm de diâmetro, com serosa opaca, recoberta por "
         u"material fibrinoso. Luz contendo fecalito de 0,# cm.",
         u"Infiltrado neutrofílico transmural, com ulceração da mucosa e exsudato fibrinoleucocitário na serosa.",
         {u"Apendicite aguda supurativa com periapendicite.", u"Apendicite aguda flegmonosa."},
         u"Apêndice", u"C18.1", u"Inflamação aguda", u"M41000",
         {u"Base", u"Corpo", u"Ponta"}},
        {u"Fragmento de pele",
         u"Lesão nodular perolada em região malar esquerda, com # meses de evolução.",
         u"Carcinoma basocelular?",
         u"Fragmento elíptico de pele medindo #,# x #,# x 0,# cm, exibindo lesão nodular perolada, central, de 0,# cm. "
         u"Margens pintadas com nanquim.",
         u"Proliferação de células basaloides em ninhos com paliçada periférica e fendas de retração "
         u"(“artefato de retração”) na derme.",
         {u"Carcinoma basocelular nodular. Margens cirúrgicas livres de neoplasia.",
          u"Carcinoma basocelular superficial. Margem lateral comprometida.",
          u"Nevo melanocítico intradérmico."},
         u"Pele da face", u"C44.3", u"Carcinoma basocelular SOE", u"M80903",
         {u"Lesão", u"Margens laterais", u"Margem profunda"}},
        {u"Biópsia gástrica",
         u"Epigastralgia e pirose. Endoscopia: gastrite enantematosa de antro.",
         u"Gastrite crônica.",
         u"Recebidos # fragmentos irregulares, pardo-claros, medindo em conjunto 0,# cm. Todo o material incluído.",
         u"Mucosa gástrica de padrão antral com infiltrado linfoplasmocitário moderado e atividade neutrofílica leve. "
         u"Pesquisa de “Helicobacter pylori” positiva (Giemsa).",
         {u"Gastrite crônica moderada, ativa, associada a Helicobacter pylori.",
          u"Gastrite crônica leve, inativa. Ausência de metaplasia intestinal."},
         u"Antro gástrico", u"C16.3", u"Gastrite crônica", u"M43000",
         {u"Fragmentos"}},
        {u"Mama esquerda - setorectomia",
         u"Nódulo palpável em quadrante superolateral da mama esquerda. Mamografia BI-RADS 5.",
         u"Neoplasia maligna da mama.",
         u"Produto de setorectomia de mama esquerda medindo #,# x #,# x #,# cm, reparado com fio longo na margem lateral. "
         u"Aos cortes, nódulo esbranquiçado, endurecido, de limites irregulares, medindo 1,# cm, distando 0,# cm da "
         u"margem mais próxima (superior).",
         u"Carcinoma invasivo de tipo não especial (ductal), grau histológico 2 (Nottingham: 3 + 2 + 1). "
         u"Ausência de invasão angiolinfática. Carcinoma ductal in situ associado, grau nuclear intermediário, "
         u"menor que 25% da neoplasia.",
         {u"Carcinoma invasivo de mama, tipo não especial, grau histológico 2. Margens cirúrgicas livres; a mais "
          u"próxima (superior) a 0,5 cm.",
          u"Carcinoma invasivo de mama, tipo lobular clássico. Margens cirúrgicas livres."},
         u"Mama, quadrante superior externo", u"C50.4", u"Carcinoma ductal infiltrante", u"M85003",
         {u"Nódulo", u"Margem superior", u"Margem inferior", u"Margem lateral"},
         true},
        {u"Pólipo de cólon",
         u"Colonoscopia de rastreamento: pólipo séssil em sigmoide.",
         u"Pólipo intestinal.",
         u"Pólipo séssil, pardo-acastanhado, medindo 0,# cm no maior eixo. Base de implantação pintada com nanquim.",
         u"Glândulas tubulares com núcleos alongados, pseudoestratificados, hipercromáticos, restritos à mucosa.",
         {u"Adenoma tubular do cólon com displasia de baixo grau. Base de implantação livre.",
          u"Pólipo hiperplásico do cólon."},
         u"Cólon sigmoide", u"C18.7", u"Adenoma tubular", u"M82110",
         {u"Pólipo"}},
        {u"Útero",
         u"Sangramento uterino anormal e miomatose uterina ao ultrassom.",
         u"Miomatose uterina.",
         u"Útero com colo, pesando ### g e medindo #,# x #,# x #,# cm. Aos cortes, # nódulos intramurais, "
         u"brancacentos, fasciculados, o maior com #,# cm. Endométrio com 0,# cm de espessura.",
         u"Proliferação de células musculares lisas em feixes entrecruzados, sem atipias, necrose ou mitoses. "
         u"Endométrio com glândulas tubulares em fase proliferativa.",
         {u"Leiomiomas uterinos. Endométrio em fase proliferativa. Cervicite crônica.",
          u"Leiomioma uterino com degeneração hialina. Adenomiose."},
         u"Corpo uterino", u"C54.9", u"Leiomioma SOE", u"M88900",
         {u"Colo", u"Endométrio", u"Nódulo maior", u"Miométrio"}},
        {u"Tireoide - lobo direito",
         u"Nódulo tireoidiano à direita, Bethesda III em punção prévia.",
         u"Nódulo de tireoide.",
         u"Lobo direito de tireoide pesando ## g e medindo #,# x #,# x #,# cm. Aos cortes, nódulo pardo-avermelhado, "
         u"encapsulado, de #,# cm.",
         u"Folículos de tamanhos variados preenchidos por coloide, delimitados por epitélio achatado, sem atipias "
         u"nucleares.",
         {u"Bócio coloide nodular.", u"Adenoma folicular da tireoide."},
         u"Tireoide", u"C73.9", u"Bócio coloide", u"M33400",
         {u"Nódulo", u"Parênquima"}},
    };
    return specimens;
}

const Specimen &cervicalSmear()
{
    // Used for every piece of a CV exam, so all its pieces share one material and template; only
    // the filled digits and the chosen conclusion differ per piece.
    static const Specimen s{
        u"Esfregaço cérvico-vaginal",
        u"DUM há # semanas. Uso de anticoncepcional oral. Último preventivo há # anos.",
        u"Rastreamento.",
        u"Recebida 01 lâmina de esfregaço cérvico-vaginal, fixada em álcool e corada pelo método de Papanicolaou.",
        u"Adequabilidade da amostra: satisfatória. Epitélios representados: escamoso, glandular e metaplásico. "
        u"Microbiologia: Lactobacillus sp.",
        {u"Dentro dos limites da normalidade no material examinado.",
         u"Alterações celulares benignas reativas ou reparativas: inflamação.",
         u"Lesão intraepitelial escamosa de baixo grau (compreendendo efeito citopático pelo HPV e neoplasia "
         u"intraepitelial cervical grau I).",
         u"Células escamosas atípicas de significado indeterminado, possivelmente não neoplásicas (ASC-US)."},
        u"Colo uterino", u"C53.9", u"Citologia oncótica", u"M09450",
        {}};
    return s;
}

const Specimen &fineNeedle()
{
    // Its '0#' gives a slide count from 01 to 09, never 00.
    static const Specimen s{
        u"Punção aspirativa de nódulo tireoidiano",
        u"Nódulo sólido de #,# cm em lobo esquerdo, TI-RADS 3.",
        u"Nódulo de tireoide.",
        u"Recebidas 0# lâminas de punção aspirativa por agulha fina, coradas por Giemsa e Papanicolaou.",
        u"Esfregaços com coloide abundante e células foliculares em arranjos planos, sem atipias.",
        {u"Categoria II de Bethesda: benigno, compatível com nódulo coloide.",
         u"Categoria III de Bethesda: atipia de significado indeterminado."},
        u"Tireoide", u"C73.9", u"Citologia aspirativa", u"M09450",
        {}};
    return s;
}

const Specimen &immuno()
{
    // '#####' becomes a five-digit block number with each digit from 1 to 9.
    static const Specimen s{
        u"Bloco de parafina para imuno-histoquímica",
        u"Carcinoma invasivo de mama diagnosticado em biópsia prévia.",
        u"Neoplasia maligna da mama.",
        u"Recebido bloco de parafina nº ##### com lâmina corada em HE correspondente.",
        u"Realizado painel imuno-histoquímico conforme quadro anexo, com controles positivos e negativos adequados.",
        {u"Perfil imuno-histoquímico compatível com carcinoma de mama luminal B (RE positivo, RP positivo, HER2 "
         u"negativo, Ki-67 de 30%).",
         u"Perfil imuno-histoquímico triplo-negativo (RE, RP e HER2 negativos; Ki-67 de 70%)."},
        u"Mama", u"C50.9", u"Carcinoma ductal infiltrante", u"M85003",
        {u"Bloco"}};
    return s;
}

const Specimen &frozenSection()
{
    static const Specimen s{
        u"Linfonodo sentinela axilar",
        u"Linfonodo sentinela em cirurgia conservadora de mama.",
        u"Estadiamento axilar.",
        u"Recebido a fresco, para exame transoperatório, linfonodo medindo #,# x 0,# cm.",
        u"Cortes por congelação e imprints sem evidência de neoplasia.",
        {u"Exame transoperatório: linfonodo livre de neoplasia (0/1).",
         u"Exame transoperatório: micrometástase de carcinoma em linfonodo (1/1)."},
        u"Linfonodo axilar", u"C77.3", u"Linfonodo", u"M00100",
        {u"Linfonodo"}};
    return s;
}

// Each '#' is replaced in place by a separate draw, so a text with n marks consumes n draws. For
// example '#,# x #,# cm' may become '3,7 x 5,2 cm'. Because the digit is never 0, '0,#' ranges
// from 0,1 to 0,9 and '###' from 111 to 999.
QString filled(DemoRandom &random, const char16_t *text)
{
    QString s = QString::fromUtf16(text);
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] == u'#')
            s[i] = QChar(u'0' + random.between(1, 9));
    return s;
}

// Material, topography, morphology, their codes and the fragment labels are copied unchanged. Only
// macroscopy and microscopy pass through filled, and the conclusion is picked but not filled.
PieceTexts pieceFrom(DemoRandom &random, const Specimen &s)
{
    PieceTexts p;
    p.material = QString::fromUtf16(s.material);
    p.macroscopy = {filled(random, s.macroscopy)};
    p.microscopy = {filled(random, s.microscopy)};
    // Draws one index among the specimen's conclusions.
    const QString conclusion = QString::fromUtf16(s.conclusions[size_t(random.below(int(s.conclusions.size())))]);
    // The conclusion becomes two paragraphs. The first is a bold heading made from the upper-cased
    // material, such as '**APÊNDICE CECAL:**', which the RTF writer sets in bold; the second is
    // the chosen conclusion text.
    p.conclusion = {QStringLiteral("**") + p.material.toUpper() + QStringLiteral(":**"), conclusion};
    p.topography = QString::fromUtf16(s.topography);
    p.topographyCode = QString::fromUtf16(s.topographyCode);
    p.morphology = QString::fromUtf16(s.morphology);
    p.morphologyCode = QString::fromUtf16(s.morphologyCode);
    for (const char16_t *f : s.fragments)
        p.fragments << QString::fromUtf16(f);
    p.breast = s.breast;
    return p;
}

} // namespace

// Every piece of a fixed-type exam uses the same specimen. 'AP' and any other sigla pick an
// anatomic specimen independently per piece, so one AP exam can mix, say, a gallbladder and a skin
// fragment.
ExamTexts makeExamTexts(DemoRandom &random, const QString &examType, int pieces)
{
    ExamTexts texts;
    // Remembers the first piece's specimen, whose clinical data and diagnosis stand for the whole
    // request.
    const Specimen *first = nullptr;
    for (int i = 0; i < pieces; ++i) {
        const Specimen *s;
        // The sigla is compared on every iteration. For the fixed types the result is the same
        // static object each time.
        if (examType == u"CV")
            s = &cervicalSmear();
        else if (examType == u"PA")
            s = &fineNeedle();
        else if (examType == u"IH")
            s = &immuno();
        else if (examType == u"CG")
            s = &frozenSection();
        else
            s = &random.pick(anatomicSpecimens());
        if (!first)
            first = s;
        // pieceFrom draws this piece's digits and conclusion before the next piece's specimen is
        // picked, so the draws alternate piece by piece.
        texts.pieces.push_back(pieceFrom(random, *s));
    }
    // With pieces zero or negative no piece is made, first stays null, and both clinical lists
    // come back empty. The clinical texts are filled after all pieces, so their digits are drawn
    // last.
    if (first) {
        texts.clinicalData = {filled(random, first->clinicalData)};
        texts.clinicalDiagnosis = {filled(random, first->clinicalDiagnosis)};
    }
    return texts;
}

} // namespace corvelle::schema
