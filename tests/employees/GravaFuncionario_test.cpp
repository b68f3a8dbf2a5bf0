#include "data/DigitosVerificadores.h"
#include "employees/GravaFuncionario.h"
#include "employees/RegrasFuncionarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

QString cpfValido(const char *base9)
{
    const QString b = QString::fromLatin1(base9);
    return b + CalculaDigitosCPF(b);
}

TEST(GravaFuncionario, RepeatedDigitCpfIsRefusedEvenWithValidCheckDigits)
{
    ASSERT_EQ(CalculaDigitosCPF(QStringLiteral("222222222")), QStringLiteral("22"));  // the digits come out right
    const struct {
        QString cpf;
        bool recusa;
    } casos[] = {
        {QStringLiteral("00000000000"), true}, {QStringLiteral("22222222222"), true},
        {QStringLiteral("99999999999"), true}, {QStringLiteral("2222222222"), false},
        {QStringLiteral("22222222223"), false}, {cpfValido("123456789"), false},
        {QString(), false},
    };
    for (const auto &c : casos) {
        const Checagem r = ChecaCPFRepetido(c.cpf);
        EXPECT_EQ(r.has_value(), c.recusa) << c.cpf.toStdString();
        if (r) {
            EXPECT_EQ(r->mensagem, S("Nr do CPF não pode ser...: ") + c.cpf);
            EXPECT_EQ(r->aba, AbaDocumentos);
            EXPECT_EQ(r->campo, QStringLiteral("CPF"));
        }
    }
}

TEST(GravaFuncionario, SigaDataCheckedInTheirOrder)
{
    const QVariant nulo;
    const struct {
        const char *nome;
        QVariant tipo, funcao, classe;
        QString mensagem, campo;
    } casos[] = {
        {"everything filled", 3, 7, QStringLiteral("A"), {}, {}},
        {"job type zero", 0, 7, QStringLiteral("A"), TextoSigaTipo, QStringLiteral("TIPO_CARGO")},
        {"job type null wins over the rest", nulo, nulo, nulo, TextoSigaTipo, QStringLiteral("TIPO_CARGO")},
        {"function zero", 3, 0, QStringLiteral("A"), TextoSigaFuncao, QStringLiteral("TIPO_SIGA")},
        {"function null", 3, nulo, nulo, TextoSigaFuncao, QStringLiteral("TIPO_SIGA")},
        {"class blank", 3, 7, QStringLiteral(" "), TextoSigaClasse, QStringLiteral("SIGA_CLASSE")},
        {"class null", 3, 7, nulo, TextoSigaClasse, QStringLiteral("SIGA_CLASSE")},
    };
    for (const auto &c : casos) {
        const Checagem r = ChecaSiga(c.tipo, c.funcao, c.classe);
        EXPECT_EQ(r ? r->mensagem : QString(), c.mensagem) << c.nome;
        EXPECT_EQ(r ? r->campo : QString(), c.campo) << c.nome;
        if (r) {
            EXPECT_EQ(r->aba, AbaOrgaoPublico) << c.nome;
        }
    }
}

// The admission is never saved empty (letters typed over its mask leave it so); a birth
// date after today or after the admission is refused on its page.
TEST(GravaFuncionario, AdmissionRequiredAndBirthBeforeIt)
{
    const QDate hoje(2026, 12, 13);
    const struct {
        const char *nome;
        QDate admissao, nascimento;
        const char *mensagem;  // empty: accepted
        const char *campo;
    } casos[] = {
        {"no admission", QDate(), QDate(1980, 1, 1), "A data de admissão é obrigatória.", "ADMISSAO"},
        {"birth in 2099", QDate(2020, 1, 1), QDate(2099, 1, 1), "A data de nascimento (01/01/2099) é posterior a hoje.",
         "DNASCTO"},
        {"born after admitted", QDate(2020, 1, 1), QDate(2021, 5, 3),
         "A data de nascimento (03/05/2021) não é anterior à admissão (01/01/2020).", "DNASCTO"},
        {"no birth date", QDate(2020, 1, 1), QDate(), "", ""},
        {"admitted next month", QDate(2027, 1, 4), QDate(1990, 7, 9), "", ""},
    };
    for (const auto &c : casos) {
        const Checagem r = ChecaDatasFuncionario(c.admissao, c.nascimento, hoje);
        EXPECT_EQ(r ? r->mensagem : QString(), S(c.mensagem)) << c.nome;
        EXPECT_EQ(r ? r->campo : QString(), S(c.campo)) << c.nome;
    }
}

TEST(GravaFuncionario, NameInssAndEmailChecks)
{
    EXPECT_FALSE(ChecaNome(QStringLiteral("MARIA")));
    for (const QString &vazio : {QString(), QStringLiteral("   ")}) {
        const Checagem r = ChecaNome(vazio);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensagem, S("O Nome do funcionário é obrigatório..."));
        EXPECT_EQ(r->campo, QStringLiteral("NOME"));
    }

    const struct {
        const char *nome;
        Currency inss;
        QString validade;
        bool recusa;
    } inss[] = {
        {"withheld without its month", *Currency::parseBrazilian(QStringLiteral("0,01")), QString(), true},
        {"withheld with blanks", *Currency::parseBrazilian(QStringLiteral("120")), QStringLiteral("  "), true},
        {"withheld with its month", *Currency::parseBrazilian(QStringLiteral("120")), QStringLiteral("122026"), false},
        {"nothing withheld", Currency(), QString(), false},
    };
    for (const auto &c : inss) {
        const Checagem r = ChecaInssDescontado(c.inss, c.validade);
        EXPECT_EQ(r.has_value(), c.recusa) << c.nome;
        if (r) {
            EXPECT_EQ(r->mensagem, S("Voce informou INSS já descontado, informe Mês e Ano da validade"));
        }
    }

    const struct {
        const char *nome;
        QVariant cheque;
        QString email;
        bool recusa;
    } email[] = {
        {"by e-mail without address", 0, QString(), true},
        {"by e-mail with blanks", 0, QStringLiteral(" "), true},
        {"by e-mail with address", 0, QStringLiteral("a@b.com"), false},
        {"printed without address", 1, QString(), false},
        {"unset without address", QVariant(), QString(), false},
    };
    for (const auto &c : email) {
        const Checagem r = ChecaEmailContraCheque(c.cheque, c.email);
        EXPECT_EQ(r.has_value(), c.recusa) << c.nome;
        if (r) {
            EXPECT_EQ(r->mensagem, S("Você marcou enviar contra cheque para email informe o email..."));
            EXPECT_EQ(r->aba, AbaIdentificacao);
            EXPECT_EQ(r->campo, QStringLiteral("EMAIL"));
        }
    }
}

TEST(GravaFuncionario, AccountOfBank237AndUnionMembership)
{
    const QString conta = QStringLiteral("0123456");
    const QString digito = CalculaDigitoConta(conta);
    const QString errado = digito == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1");
    EXPECT_FALSE(ContaCreditoInvalida(QStringLiteral("237"), conta, digito));
    EXPECT_TRUE(ContaCreditoInvalida(QStringLiteral("237"), conta, errado));
    EXPECT_TRUE(ContaCreditoInvalida(QStringLiteral("237"), QString(), QString()));
    EXPECT_FALSE(ContaCreditoInvalida(QStringLiteral("104"), conta, errado));

    EXPECT_EQ(Sindicalizado(QStringLiteral("05714823000100")), QStringLiteral("1"));
    EXPECT_EQ(Sindicalizado(QStringLiteral("   ")), QStringLiteral("2"));
    EXPECT_EQ(Sindicalizado(QString()), QStringLiteral("2"));
}

TEST(GravaFuncionario, ProcessingMonthOffer)
{
    EXPECT_TRUE(AdmitidoNoMes(QDate(2026, 12, 1), QStringLiteral("122026")));
    EXPECT_TRUE(AdmitidoNoMes(QDate(2026, 12, 31), QStringLiteral("122026")));
    EXPECT_FALSE(AdmitidoNoMes(QDate(2026, 11, 30), QStringLiteral("122026")));
    EXPECT_FALSE(AdmitidoNoMes(QDate(2025, 12, 1), QStringLiteral("122026")));
    EXPECT_FALSE(AdmitidoNoMes(QDate(), QStringLiteral("122026")));
    EXPECT_EQ(TextoIncluirNaFolha(QStringLiteral("032027")),
              S("Funcionário não localizado na folha de cálculo do Mês - 03/2027 Deseja Incluir ?"));
}

TEST(GravaFuncionario, CpfOfANewEmployee)
{
    EXPECT_EQ(ChecaCPFNovo(QString()), S("Numero do CPF está vazio ou com menos de 11 digitos"));
    EXPECT_EQ(ChecaCPFNovo(QStringLiteral("1234567890")), S("Numero do CPF está vazio ou com menos de 11 digitos"));
    EXPECT_EQ(ChecaCPFNovo(QStringLiteral("12345678900")), S("O CPF informado é invalido"));
    EXPECT_EQ(ChecaCPFNovo(cpfValido("123456789")), QString());
}

TEST(GravaFuncionario, AlterAndDeleteGuards)
{
    EXPECT_TRUE(AdmissaoBloqueada(true, 1));
    EXPECT_TRUE(AdmissaoBloqueada(true, 0));
    EXPECT_FALSE(AdmissaoBloqueada(true, 2));
    EXPECT_FALSE(AdmissaoBloqueada(false, 1));
    EXPECT_TRUE(OcorrenciaSefipEditavel(1));
    EXPECT_TRUE(OcorrenciaSefipEditavel(QVariant()));
    EXPECT_FALSE(OcorrenciaSefipEditavel(2));

    const struct {
        QVariant codAft;
        bool historico;
        QString mensagem;
    } casos[] = {
        {0, false, {}},
        {QVariant(), false, {}},
        {1, false, S("Funcionário já foi desligado...")},
        {98, true, S("Funcionário já foi desligado...")},  // terminated is said first
        {99, false, {}},
        {105, false, {}},
        {0, true, S("Já existe lançamentos impossivel excluir registro")},
        {105, true, S("Já existe lançamentos impossivel excluir registro")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RecusaExclusao(c.codAft, c.historico), c.mensagem) << c.codAft.toString().toStdString();
}

TEST(GravaFuncionario, FurtherLinkCopiesThePersonAndFollowsTheCompany)
{
    ClientDataSet cds(QStringLiteral("cds"));
    for (const char *nome : {"CODIGO", "NOME", "ADMISSAO", "BAIRRO", "CELULAR", "CPF", "CTPS", "DATAFGTS", "DNASCTO",
                             "ENDERECO", "ESTCIV", "FONE", "FUNCAO", "GRAU", "JORNADA", "MAE", "NOMCID", "NUMCEP",
                             "PAI", "PIS", "RACA", "RG", "SALARIO", "SERIE", "SETOR", "TITTULO", "SECCAO", "ZONA",
                             "CTASAL", "BCOSAL", "DIGCTA", "AGESAL", "UF", "CODCAT", "CODCON", "DATACAD", "EMP",
                             "NACIONALIDADE", "RAIS_VINC", "SEQCPF"})
        cds.addFieldDef(QString::fromLatin1(nome), FieldType::String, 60);
    cds.createDataSet();
    cds.append();
    cds.fieldByName(QStringLiteral("SEQCPF")).setAsString(QStringLiteral("1"));
    const QDate hoje(2026, 12, 10);
    CopiaOutroVinculo(
        cds,
        [](const char *nome) -> QVariant {
            if (QByteArray(nome) == "CODIGO" || QByteArray(nome) == "EMP")
                return QStringLiteral("errado");
            return QStringLiteral("de ") + QString::fromLatin1(nome);
        },
        42, 3, hoje);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("42"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("EMP")).asString(), QStringLiteral("3"));
    for (const char *nome : {"NOME", "CPF", "PIS", "SETOR", "CTASAL", "BCOSAL", "DIGCTA", "AGESAL", "UF", "TITTULO"})
        EXPECT_EQ(cds.fieldByName(QString::fromLatin1(nome)).asString(), QStringLiteral("de ") + nome) << nome;
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CODCAT")).asString(), QStringLiteral("01"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CODCON")).asString(), QStringLiteral("1"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NACIONALIDADE")).asString(), QStringLiteral("10"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("RAIS_VINC")).asString(), QStringLiteral("10"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("SEQCPF")).asString(), QStringLiteral("1"));
}

} // namespace
