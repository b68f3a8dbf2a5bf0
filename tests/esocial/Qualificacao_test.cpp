// The qualification-check batch file (CPF, NIS, name, birth date of the listed employees)
// and the registry's answer read back into FUNCIONARIOS_QC, with the inconsistency list.
#include "ESocialFixture.h"
#include "Golden.h"
#include "esocial/QualificacaoCadastral.h"
#include "platform/db/FbConnection.h"

#include <QFile>
#include <tuple>

#include <sys/stat.h>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

TrabalhadorQualificacao trabalhador(int mat, const char *cpf, const char *pis, const QString &nome, const QDate &dn)
{
    return {mat, QString::fromLatin1(cpf), QString::fromLatin1(pis), nome, dn};
}

class Qualificacao : public ESocialFixture {
protected:
    void SetUp() override
    {
        ESocialFixture::SetUp();
        empresa(QStringLiteral("11222333000181"));
        for (const auto &[cod, nome, cpf] : {std::tuple{7, "ANA PAULA D'ÁVILA", "31847620507"},
                                            std::tuple{8, "BRUNO COSTA", "31847620508"}})
            exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) VALUES (?, 1, ?, ?)"),
                 {cod, QString::fromUtf8(nome), QString::fromLatin1(cpf)});
    }
    QString qc(const char *colunas)
    {
        return scalar(QStringLiteral("SELECT LIST(L, '/') FROM (SELECT %1 AS L FROM FUNCIONARIOS_QC ORDER BY CODIGO)")
                          .arg(QLatin1String(colunas)))
            .toString();
    }
};

} // namespace

TEST(LinhaQualificacao, NomeSempreCom70Caracteres)
{
    const QString longo = QStringLiteral("MARIA DA CONCEIÇÃO ") + QString(60, QLatin1Char('X'));
    struct Caso {
        QString nome, nomeEsperado;
    } casos[] = {
        {QStringLiteral("  ANA PAULA  "), QStringLiteral("ANA PAULA") + QString(61, QLatin1Char(' '))},
        {longo, longo.left(70)},
    };
    for (const Caso &c : casos) {
        const QString l = linhaQualificacao(trabalhador(1, "31847620507", "12073456107", c.nome, QDate(1990, 3, 5)));
        EXPECT_EQ(l, QStringLiteral("31847620507;12073456107;") + c.nomeEsperado + QStringLiteral(";05031990"));
        EXPECT_EQ(l.indexOf(QStringLiteral(";05031990")), 11 + 1 + 11 + 1 + 70) << "the date at a fixed column";
    }
}

TEST(ArquivoQualificacao, LoteGoldenEListaVazia)
{
    QTemporaryDir pasta;
    const QString arquivo = arquivoQualificacao(pasta.path(), QStringLiteral("QUALIF0526"));
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/QUALIF0526.TXT")));
    QString erro;
    ASSERT_TRUE(gravaArquivoQualificacao(
        {trabalhador(7, "31847620507", "12073456107", QStringLiteral("ANA PAULA D'ÁVILA"), QDate(1990, 3, 15)),
         trabalhador(8, "31847620508", "12073456108", QStringLiteral("BRUNO COSTA"), QDate(1985, 12, 1))},
        arquivo, &erro))
        << erro.toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("QC_lote.TXT"), conteudo(arquivo)));

    ASSERT_TRUE(gravaArquivoQualificacao({}, arquivo, &erro));
    EXPECT_EQ(conteudo(arquivo), QByteArray());
}

TEST(ArquivoQualificacao, FaltasRecusamOArquivoNomeandoOFuncionario)
{
    QTemporaryDir pasta;
    const QString arquivo = arquivoQualificacao(pasta.path(), QStringLiteral("QC"));
    QString erro;
    EXPECT_FALSE(gravaArquivoQualificacao(
        {trabalhador(7, "31847620507", "12073456107", QStringLiteral("ANA"), QDate(1990, 3, 15)),
         trabalhador(8, "", "1207345", QStringLiteral("BRUNO;COSTA"), QDate())},
        arquivo, &erro));
    EXPECT_EQ(erro, QStringLiteral("Arquivo de qualificação não gravado:\nFuncionário 8 - BRUNO;COSTA: informe CPF, "
                                   "NIS (PIS) com 11 dígitos (está \"1207345\"), nome sem \";\", data de nascimento."));
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(Qualificacao, RetornoLidoEmUmaTransacao)
{
    const QStringList linhas = {
        QStringLiteral("CPF;NIS;NOME;DN;COD_NIS_INV;COD_CPF_INV;COD_NOME_INV;COD_DN_INV;COD_CNIS_NIS"),
        QStringLiteral("31847620507;12073456107;ANA PAULA D'ÁVILA;15031990;1;0;1;0;1"),
        QStringLiteral("Numero de registros: 3"),
        QStringLiteral("           ;12073456100;SEM CPF;01011980;0;0;0;0;0"),
        QStringLiteral("31847620508;12073456108;BRUNO COSTA;01121985;0;0;0;0;0"),
        QStringLiteral("11144477735;12073456109;CARLOS NINGUEM;02021970;0;1;0;1;0"),
    };
    const auto respostas = interpretaRespostaQualificacao(linhas);
    ASSERT_EQ(respostas.size(), 3);
    EXPECT_TRUE(interpretaRespostaQualificacao({linhas[0]}).isEmpty()) << "the heading alone adds nothing";

    EXPECT_EQ(gravaRespostaQualificacao(dados->TOLV.connection(), 1, respostas, QDate(2026, 5, 20)), 3);
    EXPECT_EQ(qc("CPF || ':' || COD_NIS_INV || COD_CPF_INV || COD_NOME_INV || COD_DN_INV"),
              QStringLiteral("31847620507:1010/31847620508:0000/11144477735:0101"));
    EXPECT_EQ(qc("COALESCE(MATFUN, 0) || ' ' || DATA_RET || ' ' || COALESCE(COD_CNIS_NIS, '-')"),
              QStringLiteral("7 2026-05-20 -/8 2026-05-20 -/0 2026-05-20 -"));

    const QList<ErroQualificacao> erros = errosQualificacao(dados->TOLV.connection(), 1, respostas);
    ASSERT_EQ(erros.size(), 2);
    EXPECT_EQ(erros[0].nome, QStringLiteral("ANA PAULA D'ÁVILA"));
    EXPECT_EQ(erros[0].erro, QStringLiteral("NIS inválido; nome inválido"));
    EXPECT_EQ(erros[1].nome, QStringLiteral("CARLOS NINGUEM")) << "no employee has the CPF: the answer's name";
    EXPECT_EQ(erros[1].erro, QStringLiteral("CPF inválido; data de nascimento inválida"));
}

TEST_F(Qualificacao, RetornoRecusadoNaoDeixaMetade)
{
    // The fourth line's code does not fit its column: nothing of the answer is kept.
    const auto respostas = interpretaRespostaQualificacao(
        {QStringLiteral("CPF;NIS;NOME;DN;A;B;C;D"), QStringLiteral("31847620507;1;ANA;15031990;0;0;0;0")});
    QList<RespostaQualificacao> com = respostas;
    RespostaQualificacao ruim = respostas.first();
    ruim.cpf = QStringLiteral("123456789012345");  // wider than the column
    com << ruim;
    EXPECT_THROW(gravaRespostaQualificacao(dados->TOLV.connection(), 1, com, QDate(2026, 5, 20)), db::DbError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS_QC")).toInt(), 0);
}

// The answer holds one short line per worker sent: a file past its bound (two million
// lines once became two million rows), a line that is not a worker's or a FIFO given as
// the file is refused at once, naming the line, and nothing is written.
TEST_F(Qualificacao, RetornoForaDoLeiauteRecusadoSemGravar)
{
    const QByteArray cabecalho = "CPF;NIS;NOME;DN;COD_NIS_INV;COD_CPF_INV;COD_NOME_INV;COD_DN_INV;COD_CNIS_NIS\r\n";
    QByteArray muitas = cabecalho;
    const QByteArray linha = "31847620507;12073456107;ANA;15031990;0;0;0;0;0\r\n";
    while (muitas.size() <= LimiteRetornoQualificacao)
        muitas += linha;
    const struct {
        const char *nome;
        QByteArray conteudo;
        const char *motivo;
    } casos[] = {
        {"GRANDE.TXT", muitas, "o máximo aceito para ele é 16 MB"},
        {"LONGA.TXT", cabecalho + "31847620507;" + QByteArray(5000, 'x') + "\r\n", "a linha 2 tem 5012 caracteres"},
        {"NUL.TXT", cabecalho + linha + QByteArray("3184762050\0;1;ANA;15031990;0;0;0;0;0\r\n", 38),
         "a linha 3 tem um caractere de controle"},
        {"CPF.TXT", cabecalho + "31847X20507;1;ANA;15031990;0;0;0;0;0\r\n", "a linha 2 não começa por um CPF"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        troca.escreve(QString::fromLatin1(c.nome), c.conteudo);
        QString erro;
        EXPECT_FALSE(leRespostaQualificacao(troca.arq(QString::fromLatin1(c.nome)), &erro).has_value());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    }
    const QString fila = troca.arq(QStringLiteral("FILA.TXT"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    QString erro;
    EXPECT_FALSE(leRespostaQualificacao(fila, &erro).has_value());
    EXPECT_TRUE(erro.contains(QStringLiteral("não é um arquivo comum"))) << erro.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS_QC")).toInt(), 0);
}

TEST_F(Qualificacao, ArquivoDeRetornoIlegivel)
{
    QString erro;
    EXPECT_FALSE(leRespostaQualificacao(troca.arq(QStringLiteral("NAOEXISTE.TXT")), &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possivel ler o arquivo de retorno "))) << erro.toStdString();
}
