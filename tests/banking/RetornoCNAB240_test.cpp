// The bank's CNAB 240 return: read whole and checked before anything changes, then
// matched to the remittance of the batch and applied once. The files are the demo
// December's own Bradesco remittance sent back with the bank's occurrence codes.
#include "CreditoDemoFixture.h"
#include "banking/RetornoCNAB240.h"
#include "banking/screens/CredConta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zuzaz;
using test::CreditoDemo;
using test::leArquivo;

namespace {

QHash<QString, QString> codigosConhecidos()
{
    return {{QStringLiteral("00"), QStringLiteral("Crédito ou Débito Efetivado")},
            {QStringLiteral("AG"), QStringLiteral("Agência/Conta Corrente/DV Inválido")},
            {QStringLiteral("AN"), QStringLiteral("Conta Corrente/DV do Favorecido Inválido")},
            {QStringLiteral("BD"), QStringLiteral("Inclusão Efetuada com Sucesso")},
            {QStringLiteral("BF"), QStringLiteral("Exclusão Efetuada com Sucesso")},
            {QStringLiteral("HA"), QStringLiteral("Lote Não Aceito")},
            {QStringLiteral("HG"), QStringLiteral("Lote de Serviço Fora de Sequência")},
            {QStringLiteral("TA"), QStringLiteral("Lote Não Aceito - Totais do Lote com Diferença")},
            {QStringLiteral("ZA"), QStringLiteral("Agência/Conta do Favorecido Substituída")},
            {QStringLiteral("ZB"), QStringLiteral("Divergência entre o Primeiro e Último Nome")}};
}

// A record of 240 positions with `trechos` placed at their 1-based positions.
QByteArray registro(std::initializer_list<std::pair<int, QByteArray>> trechos)
{
    QByteArray r(240, ' ');
    for (const auto &[pos, texto] : trechos)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}

// The amount a built return's segment A carries at 163-177: the amount sent (as the bank
// writes a credit made), blanks (the bank wrote none), or the cents given.
constexpr qint64 CreditadoEnviado = -1, CreditadoEmBranco = -2;

// A person of a built return: the codes at 231 and the amount the bank wrote at 163.
struct PessoaRetorno {
    int matFun;
    QByteArray codigos;
    qint64 creditado = CreditadoEnviado;
};

// A batch of a built return: the codes of its header and trailer and the segments that
// follow each A ("B", or "BZ" with the bank's authentication).
struct LoteMontado {
    QList<PessoaRetorno> pessoas;
    QByteArray codigosHeader = {}, codigosTrailer = {};
    QByteArray complementos = "B";
};

// A return of the FEBRABAN layout: header (sequence `nsa` at 158, blank when 0), then
// each batch numbered from `primeiroLote`: batch header, per person A and its
// complements, batch trailer; the file trailer.
QList<QByteArray> retornoMontado(const QList<LoteMontado> &lotes, int primeiroLote, int nsa)
{
    QList<QByteArray> r;
    r << registro({{1, "23700000"}, {143, "2"}, {158, nsa > 0 ? QByteArray::number(nsa).rightJustified(6, '0') : "      "}});
    int numero = primeiroLote;
    for (const LoteMontado &lote : lotes) {
        const QByteArray n = QByteArray::number(numero++).rightJustified(4, '0');
        r << registro({{1, "237" + n + "1"}, {231, lote.codigosHeader}});
        qint64 soma = 0;
        int seq = 1;
        for (const PessoaRetorno &p : lote.pessoas) {
            const qint64 centavos = 10000 + p.matFun;
            soma += centavos;
            r << registro({{1, "237" + n + "300" + QByteArray::number(seq++).rightJustified(3, '0') + "A"},
                           {44, "FULANO DE TAL"},
                           {74, QByteArray::number(p.matFun).rightJustified(6, '0') + "/122026"},
                           {120, QByteArray::number(centavos).rightJustified(15, '0')},
                           {163, p.creditado == CreditadoEmBranco
                                     ? QByteArray(15, ' ')
                                     : QByteArray::number(p.creditado == CreditadoEnviado ? centavos : p.creditado)
                                           .rightJustified(15, '0')},
                           {231, p.codigos}});
            for (char c : lote.complementos)
                r << registro({{1, "237" + n + "300" + QByteArray::number(seq++).rightJustified(3, '0') + c}});
        }
        r << registro({{1, "237" + n + "5"},
                       {18, QByteArray::number(seq + 1).rightJustified(6, '0')},
                       {24, QByteArray::number(soma).rightJustified(18, '0')},
                       {231, lote.codigosTrailer}});
    }
    r << registro({{1, "23799999"},
                   {18, QByteArray::number(lotes.size()).rightJustified(6, '0')},
                   {24, QByteArray::number(r.size() + 1).rightJustified(6, '0')}});
    return r;
}

// A small return of one batch: header, batch header, per person A and B, batch trailer,
// file trailer; the codes of each person at 231.
QList<QByteArray> retornoPequeno(const QList<std::pair<int, QByteArray>> &pessoas)
{
    LoteMontado lote;
    for (const auto &[matFun, codigos] : pessoas)
        lote.pessoas << PessoaRetorno{matFun, codigos};
    return retornoMontado({lote}, 7, 0);
}

QByteArray junta(const QList<QByteArray> &linhas)
{
    QByteArray b;
    for (const QByteArray &l : linhas)
        b += l + "\r\n";
    return b;
}

// Recounts each batch trailer (records and amounts of its segments A) and the file
// trailer after a test moved records around.
void recontaTrailers(QList<QByteArray> &linhas)
{
    int registros = 0;
    qint64 soma = 0;
    for (QByteArray &l : linhas) {
        if (l[7] == '1') {
            registros = 1;
            soma = 0;
        } else if (l[7] == '3') {
            ++registros;
            if (l[13] == 'A')
                soma += l.mid(119, 15).toLongLong();
        } else if (l[7] == '5') {
            l.replace(17, 6, QByteArray::number(registros + 1).rightJustified(6, '0'));
            l.replace(23, 18, QByteArray::number(soma).rightJustified(18, '0'));
        } else if (l[7] == '9') {
            l.replace(23, 6, QByteArray::number(linhas.size()).rightJustified(6, '0'));
        }
    }
}

TEST(RetornoCNAB240, ASoundFileGivesEachSegmentAWithItsCodes)
{
    const LeituraRetorno r =
        LeRetornoCNAB240(junta(retornoPequeno({{2, "00"}, {8, "AGAN"}})), codigosConhecidos());
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.banco, QStringLiteral("237"));
    EXPECT_EQ(r.arquivo, 7);
    ASSERT_EQ(r.segmentos.size(), 2u);
    EXPECT_EQ(r.segmentos[0].linha, 3);
    EXPECT_EQ(r.segmentos[0].matFun, 2);
    EXPECT_EQ(r.segmentos[0].referencia, QStringLiteral("122026"));
    EXPECT_EQ(r.segmentos[0].valor, Currency::parse(QStringLiteral("100.02")).value());
    EXPECT_EQ(r.segmentos[0].codigos, QStringList{QStringLiteral("00")});
    EXPECT_EQ(r.segmentos[1].codigos, (QStringList{QStringLiteral("AG"), QStringLiteral("AN")}));
    EXPECT_EQ(SituacaoDoRetorno(r.segmentos[0].codigos), SituacaoRetorno::Pago);
    EXPECT_EQ(SituacaoDoRetorno(r.segmentos[1].codigos), SituacaoRetorno::Recusado);
    EXPECT_EQ(SituacaoDoRetorno({QStringLiteral("BD")}), SituacaoRetorno::Agendado);
    EXPECT_EQ(SituacaoDoRetorno({QStringLiteral("BD"), QStringLiteral("AG")}), SituacaoRetorno::Recusado);

    // LF alone and no line end after the last record read the same.
    QByteArray lf = junta(retornoPequeno({{2, "00"}})).replace("\r\n", "\n");
    lf.chop(1);
    EXPECT_TRUE(LeRetornoCNAB240(lf, codigosConhecidos()).erro.isEmpty());
}

// Returns built from the FEBRABAN layout, each with what it says of every credit.
TEST(RetornoCNAB240, EachReturnOfTheLayoutSaysWhatTheBankDidWithEveryCredit)
{
    using S = SituacaoRetorno;
    auto texto = [](const QList<QByteArray> &l) { return junta(l); };
    struct Caso {
        const char *nome;
        QByteArray arquivo;
        std::vector<S> situacoes;  // per segment A, in file order
        int lotes;
    };
    const QByteArray zeros = "0000000000";
    const std::vector<Caso> casos = {
        {"all paid", texto(retornoMontado({{{{2, "00"}, {8, "00"}}}}, 1, 5)), {S::Pago, S::Pago}, 1},
        {"batch refused in its header, segments with the remittance's zeros",
         texto(retornoMontado({{{{2, zeros}, {8, zeros}}, "HAHG"}}, 1, 5)), {S::Recusado, S::Recusado}, 1},
        {"batch refused in its trailer", texto(retornoMontado({{{{2, "00"}, {8, "  "}}, "", "TA"}}, 1, 5)),
         {S::Recusado, S::Recusado}, 1},
        {"ZA beside 00 is paid, ZB alone confirms nothing",
         texto(retornoMontado({{{{2, "00ZA"}, {8, "ZB"}}}}, 1, 5)), {S::Pago, S::SemConfirmacao}, 1},
        {"segment Z after each B", texto(retornoMontado({{{{2, "00"}, {8, "AG"}}, "", "", "BZ"}}, 1, 5)),
         {S::Pago, S::Recusado}, 1},
        {"two batches, the second refused",
         texto(retornoMontado({{{{2, "00"}}}, {{{8, zeros}}, "HA"}}, 1, 5)), {S::Pago, S::Recusado}, 2},
        {"a trailing blank line and an end-of-file byte",
         texto(retornoMontado({{{{2, "00"}, {8, "00"}}}}, 1, 5)) + "\r\n\x1a", {S::Pago, S::Pago}, 1},
        {"blanks on the last line and Ctrl-Z without a line end",
         texto(retornoMontado({{{{2, "00"}}}}, 1, 5)) + "   \x1a", {S::Pago}, 1},
        {"a lower amount credited", texto(retornoMontado({{{{2, "00", 10001}, {8, "00", 10008}}}}, 1, 5)),
         {S::ValorDiferente, S::Pago}, 1},
        {"a higher amount credited", texto(retornoMontado({{{{2, "00", 10003}, {8, "00", 10008}}}}, 1, 5)),
         {S::ValorDiferente, S::Pago}, 1},
        // A refusal beside "00", before or after it, and with nothing credited: not paid.
        {"a refusal after 00", texto(retornoMontado({{{{2, "00AG"}, {8, "00ZA"}}}}, 1, 5)),
         {S::Recusado, S::Pago}, 1},
        {"a refusal before 00", texto(retornoMontado({{{{2, "AN00"}, {8, "BD00"}}}}, 1, 5)),
         {S::Recusado, S::Pago}, 1},
        {"00 in the last of five codes, a refusal first", texto(retornoMontado({{{{2, "HGZAZBBD00"}}}}, 1, 5)),
         {S::Recusado}, 1},
        // "BF" is the exclusion of a scheduled credit done: it will not be made.
        {"BF alone, BD alone", texto(retornoMontado({{{{2, "BF"}, {8, "BD"}}}}, 1, 5)), {S::Excluido, S::Agendado}, 1},
        {"BF beside 00 or BD", texto(retornoMontado({{{{2, "00BF"}, {8, "BDBF"}}}}, 1, 5)), {S::Excluido, S::Excluido}, 1},
        {"BF beside a refusal", texto(retornoMontado({{{{2, "BFAG"}}}}, 1, 5)), {S::Recusado}, 1},
        // "00" with 0,00 credited is no credit made in full; blanks there leave the codes' word.
        {"00 with 0,00 credited, 00 with blanks", texto(retornoMontado({{{{2, "00", 0}, {8, "00", CreditadoEmBranco}}}}, 1, 5)),
         {S::ValorDiferente, S::Pago}, 1},
    };
    for (const Caso &c : casos) {
        const LeituraRetorno r = LeRetornoCNAB240(c.arquivo, codigosConhecidos());
        ASSERT_TRUE(r.erro.isEmpty()) << c.nome << ": " << r.erro.toStdString();
        EXPECT_EQ(r.sequencia, 5) << c.nome;
        EXPECT_EQ(int(r.lotes.size()), c.lotes) << c.nome;
        std::vector<S> situacoes;
        for (const SegmentoRetorno &s : r.segmentos)
            situacoes.push_back(SituacaoDoSegmento(s));
        EXPECT_EQ(situacoes, c.situacoes) << c.nome;
    }

    // What a refused batch shows for each person: the batch's codes, not the zeros.
    const LeituraRetorno recusado =
        LeRetornoCNAB240(junta(retornoMontado({{{{2, "00"}}}, {{{8, zeros}}, "HAHG"}}, 1, 5)), codigosConhecidos());
    ASSERT_EQ(recusado.segmentos.size(), 2u);
    EXPECT_TRUE(CodigosDoSegmento(recusado.segmentos[0]) == QStringList{QStringLiteral("00")});
    EXPECT_EQ(recusado.segmentos[1].lote, 2);
    EXPECT_EQ(CodigosDoSegmento(recusado.segmentos[1]), (QStringList{QStringLiteral("HA"), QStringLiteral("HG")}));
    EXPECT_TRUE(recusado.lotes[1].recusado);
    EXPECT_FALSE(recusado.lotes[0].recusado);

    // The amount credited is read where the bank wrote it: blanks are no amount, zeros 0,00.
    const LeituraRetorno parcial = LeRetornoCNAB240(
        junta(retornoMontado({{{{2, "00", 10001}, {8, "00", CreditadoEmBranco}, {9, "00", 0}}}}, 1, 5)), codigosConhecidos());
    ASSERT_EQ(parcial.segmentos.size(), 3u);
    EXPECT_EQ(parcial.segmentos[0].creditado, Currency::parse(QStringLiteral("100.01")).value());
    EXPECT_FALSE(parcial.segmentos[1].creditado.has_value());
    EXPECT_EQ(parcial.segmentos[2].creditado, Currency());
    EXPECT_EQ(TextoSituacaoSegmento(parcial.segmentos[2]), QStringLiteral("Nada creditado"));
    EXPECT_EQ(SituacaoDoRetorno({QStringLiteral("ZA")}), SituacaoRetorno::SemConfirmacao);
    EXPECT_EQ(SituacaoDoRetorno({QStringLiteral("BD"), QStringLiteral("ZA")}), SituacaoRetorno::Agendado);
    EXPECT_EQ(SituacaoDoRetorno({QStringLiteral("ZA"), QStringLiteral("AG")}), SituacaoRetorno::Recusado);

    // What the screen shows of each: the refusal named, the other amount below or above.
    const LeituraRetorno diverso = LeRetornoCNAB240(
        junta(retornoMontado({{{{2, "00", 10001}, {3, "00", 10004}, {8, "00AG"}, {9, "00"}}}}, 1, 5)), codigosConhecidos());
    ASSERT_EQ(diverso.segmentos.size(), 4u);
    QStringList textos;
    for (const SegmentoRetorno &s : diverso.segmentos)
        textos << TextoSituacaoSegmento(s);
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Crédito a menor"), QStringLiteral("Crédito a maior"),
                                   QStringLiteral("Recusado"), QStringLiteral("Pago")}));
    EXPECT_EQ(TextoSituacaoSegmento(LeRetornoCNAB240(junta(retornoMontado({{{{2, "BF"}}}}, 1, 5)), codigosConhecidos())
                                        .segmentos.at(0)),
              QStringLiteral("Excluído"));
    EXPECT_EQ(CodigosDeRecusa(diverso.segmentos[2].codigos), QStringList{QStringLiteral("AG")});
}

// The remittances each CNAB 240 writer produces, sent back with "00": HSBC's code after
// "FP" with its month, its A and B numbered alike, no batch trailer and a file trailer
// counting the people plus 3; Caixa's and Bradesco's with their batch trailers.
TEST(RetornoCNAB240, EveryCnab240LayoutWrittenReadsBackAsAReturn)
{
    struct Caso {
        const char *golden;
        const char *banco;
        int sequencia, arquivo;  // the header's NSA and the first batch's number
        int pessoas;
    };
    for (const Caso &c : {Caso{"cnab240_hsbc.rem", "399", 1, 12, 2}, Caso{"cnab240_caixa.rem", "104", 31, 1, 2},
                          Caso{"cnab240_bradesco_empresa.rem", "237", 12, 1, 1}}) {
        QList<QByteArray> linhas = leArquivo(QStringLiteral(ZUZAZ_GOLDEN_DIR "/") + QLatin1String(c.golden)).split('\n');
        ASSERT_GT(linhas.size(), 4) << c.golden;
        linhas.removeLast();
        for (QByteArray &l : linhas) {
            l.chop(1);
            if (l[7] == '0')
                l[142] = '2';
            if (l[7] == '3' && l[13] == 'A')
                l.replace(230, 2, "00");
        }
        const LeituraRetorno r = LeRetornoCNAB240(junta(linhas), codigosConhecidos());
        ASSERT_TRUE(r.erro.isEmpty()) << c.golden << ": " << r.erro.toStdString();
        EXPECT_EQ(r.banco, QLatin1String(c.banco)) << c.golden;
        EXPECT_EQ(r.sequencia, c.sequencia) << c.golden;
        EXPECT_EQ(r.arquivo, c.arquivo) << c.golden;
        ASSERT_EQ(int(r.segmentos.size()), c.pessoas) << c.golden;
        for (const SegmentoRetorno &s : r.segmentos) {
            EXPECT_GT(s.matFun, 0) << c.golden;
            EXPECT_FALSE(s.nome.isEmpty()) << c.golden;
            EXPECT_GT(s.valor, Currency()) << c.golden;
            EXPECT_EQ(s.codigos, QStringList{QStringLiteral("00")}) << c.golden;
        }
    }
}

// Each damaged or foreign file is refused with its line and reason, and reads nothing.
TEST(RetornoCNAB240, DamagedOrForeignFilesAreRefusedWithLineAndReason)
{
    const QList<QByteArray> bom = retornoPequeno({{2, "00"}, {8, "AG"}});
    struct Caso {
        const char *nome;
        std::function<QByteArray()> arquivo;
        const char *esperado;
    };
    const std::vector<Caso> casos = {
        {"empty", [] { return QByteArray(); }, "Linha 1: o arquivo está vazio."},
        {"cut inside a record",
         [&] { QByteArray b = junta(bom); b.chop(100); return b; },
         "Linha 8: registro com 142 posições"},
        {"cut after a segment",
         [&] { return junta(bom.mid(0, 4)); },
         "Linha 4: o último registro não é o trailer do arquivo"},
        {"the remittance itself (position 143 \"1\")",
         [&] { auto l = bom; l[0][142] = '1'; return junta(l); },
         "Linha 1: o arquivo não é um retorno do banco"},
        {"a record of another bank",
         [&] { auto l = bom; l[4].replace(0, 3, "341"); return junta(l); },
         "Linha 5: registro do banco 341 num arquivo do banco 237."},
        {"unknown occurrence code",
         [&] { auto l = bom; l[4].replace(232, 2, "ZZ"); return junta(l); },
         "Linha 5: código de ocorrência \"ZZ\" desconhecido (posições 233 e 234)."},
        {"no occurrence code",
         [&] { auto l = bom; l[2].replace(230, 2, "  "); return junta(l); },
         "Linha 3: segmento A sem código de ocorrência"},
        {"no employee code",
         [&] { auto l = bom; l[2].replace(73, 6, "ABCDEF"); return junta(l); },
         "Linha 3: segmento A sem o código do funcionário"},
        {"batch trailer count",
         [&] { auto l = bom; l[6].replace(17, 6, "000005"); return junta(l); },
         "Linha 7: o trailer do lote conta \"000005\" registros; o lote tem 6."},
        {"batch trailer sum",
         [&] { auto l = bom; l[6].replace(23, 18, "000000000000000001"); return junta(l); },
         "Linha 7: o trailer do lote soma \"000000000000000001\"; os créditos do lote somam 200,10."},
        {"file trailer count",
         [&] { auto l = bom; l[7].replace(23, 6, "000009"); return junta(l); },
         "Linha 8: o trailer do arquivo conta \"000009\" registros; o arquivo tem 8."},
        {"a segment of another kind",
         [&] { auto l = bom; l[3][13] = 'J'; return junta(l); },
         "Linha 4: segmento \"J\" não é de crédito em conta"},
        {"a record after the trailer",
         [&] { auto l = bom; l << l[7]; return junta(l); },
         "Linha 8: registro depois do trailer do arquivo."},
        {"a blank line between records",
         [&] { auto l = bom; l.insert(4, QByteArray()); return junta(l); },
         "Linha 5: registro com 0 posições"},
        {"unknown code in a batch header",
         [&] { auto l = bom; l[1].replace(230, 2, "QQ"); return junta(l); },
         "Linha 2: código de ocorrência \"QQ\" desconhecido (posições 231 e 232)."},
        {"a segment of another batch inside a batch",
         [&] { auto l = bom; l[3].replace(3, 4, "0008"); return junta(l); },
         "Linha 4: registro do lote \"0008\" dentro do lote 7."},
        {"an unreadable amount credited",
         [&] { auto l = bom; l[2].replace(162, 15, "00000000001X000"); return junta(l); },
         "Linha 3: valor creditado ilegível (posições 163 a 177"},
        {"a NUL in the name",
         [&] { auto l = bom; l[2][50] = '\0'; return junta(l); },
         "Linha 3: caractere de controle (código 0) na posição 51"},
        {"an ESC in the name",
         [&] { auto l = bom; l[2][45] = '\x1b'; return junta(l); },
         "Linha 3: caractere de controle (código 27) na posição 46"},
    };
    for (const Caso &c : casos) {
        const LeituraRetorno r = LeRetornoCNAB240(c.arquivo(), codigosConhecidos());
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.esperado))) << c.nome << ": " << r.erro.toStdString();
        EXPECT_TRUE(r.segmentos.empty()) << c.nome;
        EXPECT_TRUE(r.banco.isEmpty()) << c.nome;
    }
}

// --- applied to the demo December's Bradesco credit -------------------------------------

class RetornoDemo : public CreditoDemo {
protected:
    QString remessa;  // the file written
    void SetUp() override
    {
        CreditoDemo::SetUp();
        if (HasFatalFailure())
            return;
        const ResultadoCredito r = GravaCreditoConta(con(), pedido(), relogio());
        ASSERT_TRUE(r.gravado) << r.falhas.join(QLatin1Char('|')).toStdString();
        remessa = r.caminho;
    }
    // The remittance sent back as the bank's return: "2" at 143, each person's codes at
    // 231 (by employee code; "00" for the others) and the amount sent as the amount the
    // bank credited (163-177).
    QString retorno(const QHash<int, QByteArray> &codigos, const std::function<void(QList<QByteArray> &)> &muda = {},
                    const QByteArray &depois = {})
    {
        QList<QByteArray> linhas = leArquivo(remessa).split('\n');
        linhas.removeLast();
        for (QByteArray &l : linhas) {
            l.chop(1);
            if (l[7] == '0')
                l[142] = '2';
            if (l[7] == '3' && l[13] == 'A') {
                l.replace(230, 10, codigos.value(l.mid(73, 6).toInt(), "00").leftJustified(10, ' '));
                l.replace(162, 15, l.mid(119, 15));
            }
        }
        if (muda)
            muda(linhas);
        const QString caminho = pasta.path() + QStringLiteral("/RET_%1.RET").arg(++m_n);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junta(linhas) + depois);
        return caminho;
    }
    ResultadoRetorno aplica(const QString &caminho)
    {
        return AplicaRetornoCNAB240(con(), {1, QStringLiteral("122026"), 12, caminho});
    }
    QString situacao(int matFun)
    {
        const auto l = exec(QStringLiteral("SELECT STATUS, INF_PAGTO FROM FOLGERAL WHERE MATFUN = ? AND MESANO = '122026'"),
                            {matFun});
        return l.rows[0][0].toString() + QLatin1Char('|') + l.rows[0][1].toString();
    }
    QString documento()
    {
        const auto l = exec(QStringLiteral("SELECT QUANT_ACEITA, VALOR_ACEITA, QUANT_REJ, VALOR_REJ FROM LOTE_DOCPAG "
                                           "WHERE EMPRESA = 1 AND MESANO = '122026' AND LOTE = 12"));
        return QStringLiteral("%1 %2 %3 %4")
            .arg(l.rows[0][0].toInt())
            .arg(Currency::fromVariant(l.rows[0][1]).value_or(Currency()).toBrazilian(2))
            .arg(l.rows[0][2].toInt())
            .arg(Currency::fromVariant(l.rows[0][3]).value_or(Currency()).toBrazilian(2));
    }

    // The tab's list as "employee code situation" lines, sorted.
    static QStringList vistosNaTela(TFR_CredConta &tela)
    {
        QStringList vistos;
        for (tela.CDS_Retorno->first(); !tela.CDS_Retorno->eof(); tela.CDS_Retorno->next())
            vistos << QStringLiteral("%1 %2 %3")
                          .arg(tela.CDS_Retorno->fieldByName(QStringLiteral("MATFUN")).asInteger())
                          .arg(tela.CDS_Retorno->fieldByName(QStringLiteral("CODRET")).asString(),
                               tela.CDS_Retorno->fieldByName(QStringLiteral("SITUACAO")).asString());
        vistos.sort();
        return vistos;
    }
    // Puts the rows, the batch's bank document and the returns applied back as the
    // remittance left them.
    std::function<void()> estadoDoEnvio()
    {
        const auto inicial = exec(QStringLiteral("SELECT MATFUN, STATUS, INF_PAGTO FROM FOLGERAL WHERE MESANO = '122026'")).rows;
        const auto doc = exec(QStringLiteral("SELECT CNPJ_REMESSA, CONVENIO_REMESSA FROM LOTE_DOCPAG WHERE EMPRESA = 1 "
                                             "AND MESANO = '122026' AND LOTE = 12")).rows;
        return [this, inicial, doc] {
            for (const auto &l : inicial)
                exec(QStringLiteral("UPDATE FOLGERAL SET STATUS = ?, INF_PAGTO = ? WHERE MESANO = '122026' AND MATFUN = ?"),
                     {l[1], l[2], l[0]});
            exec(QStringLiteral("DELETE FROM RETORNO_CREDITO"));
            exec(QStringLiteral("UPDATE LOTE_DOCPAG SET QUANT_ACEITA = NULL, VALOR_ACEITA = NULL, QUANT_REJ = NULL, "
                                "VALOR_REJ = NULL, CNPJ_REMESSA = ?, CONVENIO_REMESSA = ?"),
                 {doc.at(0)[0], doc.at(0)[1]});
        };
    }

private:
    int m_n = 0;
};

TEST_F(RetornoDemo, AllPaidConfirmsEveryRowSentAndTheBatchDocument)
{
    const ResultadoRetorno r = aplica(retorno({}));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.aplicado);
    EXPECT_EQ(r.pagos, 2);
    EXPECT_EQ(r.recusados, 0);
    EXPECT_EQ(r.valorPago, liquido(2) + liquido(8));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(MATFUN) FROM (SELECT MATFUN FROM FOLGERAL WHERE STATUS = 9 "
                                   "AND MESANO = '122026' ORDER BY MATFUN)")).toString(),
              QStringLiteral("2,8"));
    EXPECT_EQ(documento(), QStringLiteral("2 %1 0 0,00").arg((liquido(2) + liquido(8)).toBrazilian(2)));
    EXPECT_EQ(TextoResultadoRetorno(r), QStringLiteral("Retorno aplicado: 2 crédito(s) pago(s) (%1), 0 recusado(s) (0,00).")
                                            .arg((liquido(2) + liquido(8)).toBrazilian(2)));
}

// Returns of the layout applied to the demo December's credit, each from the state the
// remittance left: what each sets on the rows of employees 2 and 8.
TEST_F(RetornoDemo, EachReturnOfTheLayoutSetsWhatTheBankDidOnTheRows)
{
    const auto restaura = estadoDoEnvio();
    const QString enviado = situacao(8);
    ASSERT_TRUE(enviado.startsWith(QStringLiteral("8|")));
    // Employee 8's amount as the remittance wrote it, a cent less and a cent more.
    qint64 centavos = 0;
    for (const QByteArray &l : leArquivo(remessa).split('\n'))
        if (l.size() > 134 && l[13] == 'A' && l.mid(73, 6).toInt() == 8)
            centavos = l.mid(119, 15).toLongLong();
    ASSERT_GT(centavos, 0);
    const QString um = Currency::fromRaw(centavos * (Currency::Scale / 100)).toBrazilian(2);
    const QString menos = Currency::fromRaw((centavos - 1) * (Currency::Scale / 100)).toBrazilian(2);
    const QByteArray centavosMenos = QByteArray::number(centavos - 1).rightJustified(15, '0');
    const QString mais = Currency::fromRaw((centavos + 1) * (Currency::Scale / 100)).toBrazilian(2);
    const QByteArray centavosMais = QByteArray::number(centavos + 1).rightJustified(15, '0');
    const QByteArray zeros = "0000000000";
    struct Caso {
        const char *nome;
        QHash<int, QByteArray> codigos;
        std::function<void(QList<QByteArray> &)> muda;
        QByteArray depois;
        QString s2, s8;  // STATUS|INF_PAGTO of employees 2 and 8 ("8|…" kept as sent)
    };
    const std::vector<Caso> casos = {
        {"all paid", {}, {}, {}, QStringLiteral("9|"), QStringLiteral("9|")},
        {"batch refused in its header, segments with the remittance's zeros",
         {{2, zeros}, {8, zeros}},
         [](QList<QByteArray> &l) { l[1].replace(230, 2, "HA"); },
         {},
         QStringLiteral("2|Lote 1 recusado pelo banco: HA - Lote Não Aceito"),
         QStringLiteral("2|Lote 1 recusado pelo banco: HA - Lote Não Aceito")},
        {"ZA beside 00, ZB alone", {{2, "00ZA"}, {8, "ZB"}}, {}, {}, QStringLiteral("9|"), enviado},
        {"segment Z after each B",
         {{8, "AG"}},
         [](QList<QByteArray> &l) {
             QByteArray z = l[3];
             z[13] = 'Z';
             l.insert(6, z);
             l.insert(4, z);
             recontaTrailers(l);
         },
         {},
         QStringLiteral("9|"),
         QStringLiteral("2|Recusado pelo banco: AG - Agência/Conta Corrente/DV Inválido")},
        {"two batches",
         {{8, "AN"}},
         [](QList<QByteArray> &l) {
             QList<QByteArray> segundo{l[1], l[4], l[5], l[6]};
             for (QByteArray &r : segundo)
                 r.replace(3, 4, "0002");
             l = QList<QByteArray>{l[0], l[1], l[2], l[3], l[6]} + segundo + QList<QByteArray>{l[7]};
             recontaTrailers(l);
         },
         {},
         QStringLiteral("9|"),
         QStringLiteral("2|Recusado pelo banco: AN - Conta Corrente/DV do Favorecido Inválido")},
        {"a trailing blank line and an end-of-file byte", {}, {}, "\r\n\x1a", QStringLiteral("9|"), QStringLiteral("9|")},
        {"a lower amount credited to 8",
         {},
         [&](QList<QByteArray> &l) { l[4].replace(162, 15, centavosMenos); },
         {},
         QStringLiteral("9|"),
         QStringLiteral("8|Crédito a menor: o banco creditou %1 de %2 enviados; confira antes de pagar a diferença.")
             .arg(menos, um)},
        {"a higher amount credited to 8",
         {},
         [&](QList<QByteArray> &l) { l[4].replace(162, 15, centavosMais); },
         {},
         QStringLiteral("9|"),
         QStringLiteral("8|Crédito a maior: o banco creditou %1 para %2 enviados; confira com o banco a diferença.")
             .arg(mais, um)},
        {"a refusal beside 00 with nothing credited",
         {{2, "00"}, {8, "00AG"}},
         {},
         {},
         QStringLiteral("9|"),
         QStringLiteral("2|Recusado pelo banco: AG - Agência/Conta Corrente/DV Inválido")},
    };
    for (const Caso &c : casos) {
        restaura();
        const ResultadoRetorno r = aplica(retorno(c.codigos, c.muda, c.depois));
        ASSERT_TRUE(r.erro.isEmpty()) << c.nome << ": " << r.erro.toStdString();
        EXPECT_TRUE(r.aplicado) << c.nome;
        EXPECT_EQ(situacao(2), c.s2) << c.nome;
        EXPECT_EQ(situacao(8), c.s8) << c.nome;
    }
}

// Returns that must not be applied as they come, each from the state the remittance left
// (a first return applied where the case says): another company's file, a later refusal of
// a credit already marked paid, an exclusion "BF", "00" with 0,00 credited, a pipe and a
// file of 3 GB. Each is answered at once (never waits on the file) with what it did.
TEST_F(RetornoDemo, ReturnsOfAnotherCompanyLaterRefusalsExclusionsAndUnreadableFiles)
{
    const auto restaura = estadoDoEnvio();
    const QString enviado2 = situacao(2), enviado8 = situacao(8);
    ASSERT_TRUE(enviado8.startsWith(QStringLiteral("8|")));
    const QString l2 = liquido(2).toBrazilian(2), l8 = liquido(8).toBrazilian(2);
    const QString esta = QStringLiteral("PREFEITURA DE VALE DO RIO CLARO (CNPJ 13927581000153)");
    const QString noArquivo = QStringLiteral("PREFEITURA DE VALE DO RIO CLAR");  // the 30 positions of the header
    const QByteArray outra = QByteArray("11222333000181"), outroNome = QByteArray("OUTRA EMPRESA LTDA").leftJustified(30, ' ');
    const QString fila = pasta.path() + QStringLiteral("/fila.ret");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString grande = pasta.path() + QStringLiteral("/grande.ret");
    {
        QFile f(grande);  // sparse: no block written
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(3LL * 1024 * 1024 * 1024));
    }
    using Muda = std::function<void(QList<QByteArray> &)>;
    struct Caso {
        const char *nome;
        std::function<void()> antes;    // a first return, or the record of an older version
        std::function<QString()> arquivo;
        QString mensagem;               // the message, whole
        QString s2, s8;                 // STATUS|INF_PAGTO of employees 2 and 8 after it
        QString documento;              // the batch's bank document (accepted, refused) after it
    };
    const QString nada = QStringLiteral("0 0,00 0 0,00");
    const std::vector<Caso> casos = {
        {"another company's CNPJ in the file header",
         {},
         [&] { return retorno({}, Muda([&](QList<QByteArray> &l) { l[0].replace(18, 14, outra); l[0].replace(72, 30, outroNome); })); },
         QStringLiteral("Arquivo de retorno recusado. Linha 1: o arquivo é da empresa OUTRA EMPRESA LTDA (CNPJ 11222333000181); "
                        "o lote 12 de 12/2026 é da empresa %1. Nada foi alterado.").arg(esta),
         enviado2, enviado8, nada},
        {"another company's CNPJ in the batch header only",
         {},
         [&] { return retorno({}, Muda([&](QList<QByteArray> &l) { l[1].replace(18, 14, outra); l[1].replace(72, 30, outroNome); })); },
         QStringLiteral("Arquivo de retorno recusado. Linha 2: o arquivo é da empresa OUTRA EMPRESA LTDA (CNPJ 11222333000181); "
                        "o lote 12 de 12/2026 é da empresa %1. Nada foi alterado.").arg(esta),
         enviado2, enviado8, nada},
        {"this company's CNPJ under another agreement",
         {},
         [&] { return retorno({}, Muda([](QList<QByteArray> &l) { l[0].replace(32, 20, QByteArray("000777").leftJustified(20, ' ')); })); },
         QStringLiteral("Arquivo de retorno recusado. Linha 1: o arquivo é do convênio \"000777\" da empresa %1 (CNPJ "
                        "13927581000153); a remessa do lote 12 de 12/2026 foi enviada pela empresa %2 com o convênio "
                        "\"000123\". Nada foi alterado.").arg(noArquivo, esta),
         enviado2, enviado8, nada},
        {"a batch sent by an older version, another company's file",
         [&] { exec(QStringLiteral("UPDATE LOTE_DOCPAG SET CNPJ_REMESSA = NULL, CONVENIO_REMESSA = NULL")); },
         [&] { return retorno({}, Muda([&](QList<QByteArray> &l) { l[0].replace(18, 14, outra); l[1].replace(18, 14, outra); })); },
         QStringLiteral("Arquivo de retorno recusado. Linha 1: o arquivo é da empresa %1 (CNPJ 11222333000181); o lote 12 "
                        "de 12/2026 é da empresa %2. Nada foi alterado.").arg(noArquivo, esta),
         enviado2, enviado8, nada},
        {"a batch sent by an older version, this company's file",
         [&] { exec(QStringLiteral("UPDATE LOTE_DOCPAG SET CNPJ_REMESSA = NULL, CONVENIO_REMESSA = NULL")); },
         [&] { return retorno({}); },
         QStringLiteral("Retorno aplicado: 2 crédito(s) pago(s) (%1), 0 recusado(s) (0,00).").arg((liquido(2) + liquido(8)).toBrazilian(2)),
         QStringLiteral("9|"), QStringLiteral("9|"), QStringLiteral("2 %1 0 0,00").arg((liquido(2) + liquido(8)).toBrazilian(2))},
        {"a later return refusing a credit already marked paid",
         [&] { ASSERT_EQ(aplica(retorno({})).pagos, 2); },
         [&] { return retorno({{8, "AG"}}); },
         QStringLiteral("Retorno aplicado: 0 crédito(s) pago(s) (0,00), 1 recusado(s) (%1). Já estava(m) marcado(s) como "
                        "pago(s) e volta(m) a pagar: LUÍS FERNANDO COSTA (código 8).").arg(l8),
         QStringLiteral("9|"),
         QStringLiteral("2|Estava pago; Recusado pelo banco: AG - Agência/Conta Corrente/DV Inválido"),
         QStringLiteral("1 %1 1 %2").arg(l2, l8)},
        {"BF after BD: the scheduled credit excluded",
         [&] { ASSERT_EQ(aplica(retorno({{8, "BD"}})).agendados, 1); },
         [&] { return retorno({{8, "BF"}}); },
         QStringLiteral("Retorno aplicado: 0 crédito(s) pago(s) (0,00), 0 recusado(s) (0,00). 1 excluído(s) do agendamento "
                        "pelo banco (%1) volta(m) a pagar.").arg(l8),
         QStringLiteral("9|"), QStringLiteral("2|Excluído pelo banco: BF - Exclusão Efetuada com Sucesso"),
         QStringLiteral("1 %1 1 %2").arg(l2, l8)},
        {"00 with 0,00 credited",
         {},
         [&] { return retorno({}, Muda([](QList<QByteArray> &l) { l[4].replace(162, 15, QByteArray(15, '0')); })); },
         QStringLiteral("Retorno aplicado: 1 crédito(s) pago(s) (%1), 0 recusado(s) (0,00). 1 creditado(s) pelo banco com "
                        "valor diferente do enviado continua(m) enviado(s), anotado(s) para conferência.").arg(l2),
         QStringLiteral("9|"),
         QStringLiteral("8|Nada creditado: o banco confirmou o crédito (00) com 0,00 creditado de %1 enviados; confira com o "
                        "banco antes de pagar de novo.").arg(l8),
         QStringLiteral("1 %1 0 0,00").arg(l2)},
        {"a pipe",
         {},
         [&] { return fila; },
         QStringLiteral("Arquivo de retorno recusado. Não foi possível ler o arquivo de retorno: %1 (não é um arquivo comum "
                        "(é uma fila ou um dispositivo)). Nada foi alterado.").arg(fila),
         enviado2, enviado8, nada},
        {"a file of 3 GB",
         {},
         [&] { return grande; },
         QStringLiteral("Arquivo de retorno recusado. Não foi possível ler o arquivo de retorno: %1 (tem 3072 MB; o máximo "
                        "aceito para ele é 64 MB). Nada foi alterado.").arg(grande),
         enviado2, enviado8, nada},
    };
    for (const Caso &c : casos) {
        restaura();
        if (c.antes)
            c.antes();
        ASSERT_FALSE(HasFatalFailure()) << c.nome;
        const QString caminho = c.arquivo();
        // Applied on a thread of its own: a read that waits on the file is a failure, and the
        // pipe is then given a writer that closes at once, so the test ends.
        auto aplicacao = std::async(std::launch::async, [&] { return aplica(caminho); });
        if (aplicacao.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            ADD_FAILURE() << c.nome << ": the return waits on its file";
            if (const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
        }
        const ResultadoRetorno r = aplicacao.get();
        EXPECT_EQ(TextoResultadoRetorno(r), c.mensagem) << c.nome;
        EXPECT_EQ(situacao(2), c.s2) << c.nome;
        EXPECT_EQ(situacao(8), c.s8) << c.nome;
        EXPECT_EQ(documento(), c.documento) << c.nome;
    }
    // The remittance check reads through the same bounds.
    for (const QString &caminho : {fila, grande})
        EXPECT_TRUE(ConfereRemessaCNAB240(con(), 1, QStringLiteral("122026"), 12, caminho, {})
                        .erro.startsWith(QStringLiteral("Não foi possível ler o arquivo de remessa: ")))
            << caminho.toStdString();
}

TEST_F(RetornoDemo, RefusedCreditsGoBackToPayWithTheBanksOccurrenceText)
{
    const QString estadoAntes = situacao(2);
    const ResultadoRetorno r = aplica(retorno({{8, "AGAN"}, {2, "BD"}}));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.pagos, 0);
    EXPECT_EQ(r.recusados, 1);
    EXPECT_EQ(r.agendados, 1);
    EXPECT_EQ(situacao(8), QStringLiteral("2|Recusado pelo banco: AG - Agência/Conta Corrente/DV Inválido; "
                                          "AN - Conta Corrente/DV do Favorecido Inválido"));
    EXPECT_EQ(situacao(2), estadoAntes) << "accepted for its date: still sent";
    EXPECT_EQ(documento(), QStringLiteral("0 0,00 1 %1").arg(liquido(8).toBrazilian(2)));
    EXPECT_EQ(r.textos.value(QStringLiteral("AG")), QStringLiteral("Agência/Conta Corrente/DV Inválido"));

    // The bank's later return of the accepted credit pays it; the refused row is not
    // touched again.
    const ResultadoRetorno depois = aplica(retorno({{8, "AG"}}));
    ASSERT_TRUE(depois.aplicado) << depois.erro.toStdString();
    EXPECT_EQ(depois.pagos, 1);
    EXPECT_EQ(depois.recusados, 0);
    EXPECT_EQ(situacao(2).left(2), QStringLiteral("9|"));
    EXPECT_EQ(situacao(8).left(2), QStringLiteral("2|"));
}

TEST_F(RetornoDemo, TheSameFileAppliedTwiceChangesNothingTheSecondTime)
{
    const QString caminho = retorno({{8, "AG"}});
    ASSERT_TRUE(aplica(caminho).aplicado);
    const QString antes = estado() + situacao(8) + documento();
    const ResultadoRetorno r = aplica(caminho);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_FALSE(r.aplicado);
    EXPECT_TRUE(r.jaAplicado);
    EXPECT_EQ(r.leitura.segmentos.size(), 2u) << "still shown";
    EXPECT_TRUE(TextoResultadoRetorno(r).startsWith(QStringLiteral("Este retorno já foi aplicado em ")));
    EXPECT_EQ(estado() + situacao(8) + documento(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RETORNO_CREDITO")).toInt(), 1);
}

TEST_F(RetornoDemo, ATruncatedForeignOrOtherRemittanceFileChangesNothing)
{
    const QString antes = estado() + situacao(2) + situacao(8);
    struct Caso {
        const char *nome;
        std::function<void(QList<QByteArray> &)> muda;
        const char *esperado;
    };
    const std::vector<Caso> casos = {
        {"truncated", [](QList<QByteArray> &l) { l.removeLast(); }, "Linha 7: o último registro não é o trailer"},
        {"another bank",
         [](QList<QByteArray> &l) {
             for (QByteArray &r : l)
                 r.replace(0, 3, "341");
         },
         "Linha 1: o arquivo é do banco 341; a remessa do lote 12 foi para o banco 237."},
        {"another remittance",
         [](QList<QByteArray> &l) { l[0].replace(157, 6, "000002"); },
         "Linha 1: o arquivo responde à remessa número 2; a remessa do lote 12 é a número 1."},
        {"an employee not sent",
         [](QList<QByteArray> &l) { l[2].replace(73, 6, "000005"); },
         "Linha 3: "},
    };
    for (const Caso &c : casos) {
        const ResultadoRetorno r = aplica(retorno({{8, "AG"}}, c.muda));
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.esperado))) << c.nome << ": " << r.erro.toStdString();
        EXPECT_FALSE(r.aplicado) << c.nome;
        EXPECT_EQ(estado() + situacao(2) + situacao(8), antes) << c.nome;
    }
    EXPECT_TRUE(aplica(retorno({}, [](QList<QByteArray> &l) { l[2].replace(73, 6, "000005"); }))
                    .erro.endsWith(QStringLiteral("(código 5) não consta da remessa 1 do lote 12.")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RETORNO_CREDITO")).toInt(), 0);
    EXPECT_EQ(aplica(pasta.path() + QStringLiteral("/nao_existe.ret")).erro,
              QStringLiteral("Arquivo não encontrado: ") + pasta.path() + QStringLiteral("/nao_existe.ret"));
}

// A second credit of a sent employee with another amount (a vacation net of the other
// values) is listed and changes nothing; the payroll credit beside it is paid.
TEST_F(RetornoDemo, AnotherAmountOfASentEmployeeIsListedAsAnOtherValue)
{
    const ResultadoRetorno outro = aplica(retorno({}, [](QList<QByteArray> &l) {
        QByteArray a = l[2], b = l[3];
        a.replace(119, 15, "000000000010000");
        l.insert(4, b);
        l.insert(4, a);
        l[8].replace(17, 6, "000008");
        const qint64 soma = l[8].mid(23, 18).toLongLong() + 10000;
        l[8].replace(23, 18, QByteArray::number(soma).rightJustified(18, '0'));
        l[9].replace(23, 6, "000010");
    }));
    ASSERT_TRUE(outro.aplicado) << outro.erro.toStdString();
    EXPECT_EQ(outro.pagos, 2);
    EXPECT_EQ(outro.outros, 1);
    EXPECT_TRUE(TextoResultadoRetorno(outro).endsWith(
        QStringLiteral(" 1 crédito(s) de outros valores (sem linha da folha) apenas listado(s).")));
}

TEST_F(RetornoDemo, ABatchSentAgainAnswersToItsNewFileNumberEvenWithATypedRemittance)
{
    const QString antigo = retorno({});
    PedidoCredito p = pedido();
    p.remessa = QStringLiteral("000045");
    p.sequencia = 3;
    const ResultadoCredito novo = GravaCreditoConta(con(), p, relogio());
    ASSERT_TRUE(novo.gravado) << novo.falhas.join(QLatin1Char('|')).toStdString();
    remessa = novo.caminho;

    EXPECT_TRUE(aplica(antigo).erro.startsWith(QStringLiteral("Linha 2: o arquivo responde à remessa número 1; "
                                                              "a remessa do lote 12 é a número 3.")));
    const ResultadoRetorno r = aplica(retorno({}));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.pagos, 2);
}

TEST_F(RetornoDemo, TheRemittanceCheckNotesEveryDifferenceAndListsTheUnknown)
{
    // The payroll on the screen: employee 2 with another net, employee 8 left out.
    const Currency outro = liquido(2) + Currency::fromInt(1);
    const ConferenciaRemessa c = ConfereRemessaCNAB240(con(), 1, QStringLiteral("122026"), 12, remessa, {{2, outro}});
    ASSERT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
    EXPECT_EQ(c.diferencas, 1);
    const QString noArquivo = liquido(2).toBrazilianPlain(2).remove(QLatin1Char(',')).rightJustified(15, QLatin1Char('0'));
    const QString naFolha = outro.toBrazilianPlain(2).remove(QLatin1Char(',')).rightJustified(15, QLatin1Char('0'));
    EXPECT_EQ(situacao(2), QStringLiteral("8|00JOSÉ ROBER Fl - %1 Arq - %2").arg(naFolha, noArquivo));
    ASSERT_EQ(c.naoLocalizados.size(), 1);
    EXPECT_TRUE(c.naoLocalizados[0].startsWith(QStringLiteral("Não localizado -LUÍS FERNANDO COSTA")))
        << c.naoLocalizados[0].toStdString();

    // Matching amounts change nothing.
    const QString antes = situacao(8);
    const ConferenciaRemessa igual = ConfereRemessaCNAB240(con(), 1, QStringLiteral("122026"), 12, remessa, {{8, liquido(8)}});
    EXPECT_EQ(igual.diferencas, 0);
    EXPECT_EQ(situacao(8), antes);
}

// The "Retorno" tab: the file chosen, "Processar" applies it and lists who got which
// code; a double click on a code filters the people. With ZUZAZ_GRAB_DIR set the tab is
// saved as PNG for a person to look at.
TEST_F(RetornoDemo, TheReturnTabAppliesTheFileAndListsEachCodeWithItsPeople)
{
    const QString caminho = retorno({{8, "AGAN"}});
    TFR_CredConta tela(&con(), 1, QStringLiteral("122026"), 12);
    tela.resize(1100, 560);
    tela.show();
    tela.PageControl1->setCurrentWidget(tela.TabRetorno);
    const auto escolhe = TFR_CredConta::escolheArquivo;
    TFR_CredConta::escolheArquivo = [&](QWidget *, const QString &) { return caminho; };
    tela.BitBtn1Click();
    TFR_CredConta::escolheArquivo = escolhe;
    EXPECT_EQ(tela.EdArqRetorno->text(), caminho);

    tela.BitBtn3Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Retorno aplicado: 1 crédito(s) pago(s)")))
        << prompter->messages()[0].toStdString();
    EXPECT_EQ(tela.CDS_Ret->recordCount(), 3);       // 00, AG, AN
    EXPECT_EQ(tela.CDS_Retorno->recordCount(), 3);   // JOSÉ 00; LUÍS AG and AN
    ASSERT_TRUE(tela.CDS_Ret->locate(QStringLiteral("CODRET"), {QStringLiteral("AG")}));
    EXPECT_EQ(tela.CDS_Ret->fieldByName(QStringLiteral("DESCRICAO")).asString(),
              QStringLiteral("Agência/Conta Corrente/DV Inválido"));
    tela.DBGridRetDblClick();
    ASSERT_EQ(tela.CDS_Retorno->recordCount(), 1);
    EXPECT_EQ(tela.CDS_Retorno->fieldByName(QStringLiteral("MATFUN")).asInteger(), 8);
    tela.CDS_Retorno->setFiltered(false);
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!pasta.isEmpty())
        tela.grab().save(pasta + QStringLiteral("/credconta-retorno.png"));

    // A damaged file: refused with its line, the lists as they were.
    QFile cortado(pasta.isEmpty() ? this->pasta.path() + QStringLiteral("/cortado.ret") : pasta + QStringLiteral("/cortado.ret"));
    ASSERT_TRUE(cortado.open(QIODevice::WriteOnly));
    cortado.write(leArquivo(caminho).left(700));
    cortado.close();
    tela.EdArqRetorno->setText(cortado.fileName());
    prompter->clear();
    tela.BitBtn3Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral("Arquivo de retorno recusado. Linha 3: registro com")))
        << prompter->messages()[0].toStdString();
    EXPECT_EQ(tela.CDS_Retorno->recordCount(), 3);
}

// A refusal beside "00" and a credit above the amount sent: the tab shows each person's
// situation beside the amounts, and the message counts the other amount.
TEST_F(RetornoDemo, TheReturnTabShowsARefusalBesideAPaymentAndACreditAboveTheAmountSent)
{
    const QString caminho = retorno({{8, "00AG"}}, [](QList<QByteArray> &linhas) {
        for (QByteArray &l : linhas)
            if (l[7] == '3' && l[13] == 'A' && l.mid(73, 6).toInt() == 2)
                l.replace(162, 15, QByteArray::number(l.mid(119, 15).toLongLong() + 100).rightJustified(15, '0'));
    });
    TFR_CredConta tela(&con(), 1, QStringLiteral("122026"), 12);
    tela.EdArqRetorno->setText(caminho);
    tela.BitBtn3Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(prompter->messages()[0],
              QStringLiteral("Retorno aplicado: 0 crédito(s) pago(s) (0,00), 1 recusado(s) (%1). 1 creditado(s) pelo banco "
                             "com valor diferente do enviado continua(m) enviado(s), anotado(s) para conferência.")
                  .arg(liquido(8).toBrazilian(2)));
    EXPECT_EQ(vistosNaTela(tela), (QStringList{QStringLiteral("2 00 Crédito a maior"), QStringLiteral("8 00 Recusado"),
                                   QStringLiteral("8 AG Recusado")}));
    EXPECT_TRUE(situacao(2).startsWith(QStringLiteral("8|Crédito a maior: o banco creditou "))) << situacao(2).toStdString();
    EXPECT_EQ(situacao(8), QStringLiteral("2|Recusado pelo banco: AG - Agência/Conta Corrente/DV Inválido"));
}

// A later return refusing a credit the first one paid: the tab shows the person as refused
// after being paid, and the message names him.
TEST_F(RetornoDemo, TheReturnTabShowsACreditRefusedAfterItWasPaid)
{
    ASSERT_EQ(aplica(retorno({})).pagos, 2);
    TFR_CredConta tela(&con(), 1, QStringLiteral("122026"), 12);
    tela.EdArqRetorno->setText(retorno({{8, "AN"}}));
    tela.BitBtn3Click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].endsWith(
        QStringLiteral("Já estava(m) marcado(s) como pago(s) e volta(m) a pagar: LUÍS FERNANDO COSTA (código 8).")))
        << prompter->messages()[0].toStdString();
    EXPECT_EQ(vistosNaTela(tela), (QStringList{QStringLiteral("2 00 Pago"), QStringLiteral("8 AN Recusado (estava pago)")}));
}

} // namespace

