// Transport vouchers: who may get an entry, the month's cost, the copy into the next
// month, the supplier's order file (byte for byte) and the register screen.
#include "banking/ValeTransporte.h"
#include "banking/screens/PrintPedVT.h"
#include "banking/screens/VTransp.h"
#include "employees/PesquisaFixture.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Byte for byte against the golden copy; ZUZAZ_UPDATE_GOLDEN=1 rewrites it (golden/README.md).
void comparaComGolden(const std::vector<PedidoValeTransporte> &pedidos, const QString &nome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caminho = dir.filePath(nome);
    ASSERT_EQ(GravaPedidoValeTransporte(caminho, pedidos), QString());
    test::comparaComGolden(test::leArquivo(caminho), QStringLiteral(ZUZAZ_GOLDEN_DIR), nome);
}

class ValeTransporteTest : public test::PesquisaFixture {
protected:
    void SetUp() override
    {
        PesquisaFixture::SetUp();
        sessao().MesAno = QStringLiteral("112026");
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CUSTOVT) VALUES (1, 'PREFEITURA', 4.35)"));
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CUSTOVT) VALUES (2, 'CAMARA', 5)"));
        funcionario(1, 1, QStringLiteral("JOSÉ DA CONCEIÇÃO"), 0, QStringLiteral("31847620507"),
                    QStringLiteral("0012345678"));
        funcionario(2, 1, QStringLiteral("ANA LIMA"), 0, QStringLiteral("52718409304"), QStringLiteral("123"));
        funcionario(3, 1, QStringLiteral("PEDRO DESLIGADO"), 5, QStringLiteral("40293751897"), QString());
        funcionario(4, 1, QStringLiteral("RITA EM FÉRIAS"), 101, QStringLiteral("11144477735"), QString());
        funcionario(1, 2, QStringLiteral("OUTRA EMPRESA"), 0, QStringLiteral("99988877766"), QStringLiteral("777"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET DESLIG = '2026-10-15' WHERE CODIGO = 3"));
    }

    void funcionario(int codigo, int empresa, const QString &nome, int codAft, const QString &cpf,
                     const QString &cartao)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, CPF, CARTAOVT) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {codigo, empresa, nome, codAft, cpf, cartao.isEmpty() ? QVariant() : QVariant(cartao)});
    }

    void vale(int empresa, const QString &mesAno, int codigo, int quant, int quant2, int dias, const char *custo)
    {
        exec(QStringLiteral("INSERT INTO VALETRANSP (EMPRESA, MESANO, CODIGO, QUANT, QUANT2, NDIAS, CUSTO, "
                            "ID_CONDUCAO, PERCURSO) VALUES (?, ?, ?, ?, ?, ?, ?, 1, '1')"),
             {empresa, mesAno, codigo, quant, quant2, dias, QString::fromLatin1(custo)});
    }

    int conta(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return exec(sql, params).rows[0][0].toInt();
    }
};

TEST(ValeTransporteCusto, IsTheVouchersTimesTheCompanysCostToTheCent)
{
    struct Caso {
        int quant, quant2;
        const char *unitario, *esperado;
    } casos[] = {
        {10, 12, "4.35", "95.70"},
        {0, 0, "4.35", "0.00"},
        {3, 0, "1.3333", "4.00"},   // 3.9999 rounded to the cent
        {1, 0, "0.005", "0.01"},    // half a cent up
        {21, 21, "0", "0.00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CustoValeTransporte(c.quant, c.quant2, *Currency::parse(QString::fromLatin1(c.unitario))),
                  *Currency::parse(QString::fromLatin1(c.esperado)))
            << c.quant << "+" << c.quant2 << " x " << c.unitario;
}

TEST(ValeTransportePedido, LinesFollowTheSuppliersLayout)
{
    EXPECT_EQ(LinhasPedidoValeTransporte({}), QStringList{QStringLiteral("0800")});
    const PedidoValeTransporte p{QStringLiteral("31847620507"), 5, *Currency::parse(QStringLiteral("1234.5")),
                                 QStringLiteral("JOSÉ"), QStringLiteral("0012345678")};
    EXPECT_EQ(LinhaPedidoValeTransporte(p), QStringLiteral("31847620507|05|1.234,50|JOSÉ|23|000"));
    struct Caso {
        const char *cartao, *campo;
    } cartoes[] = {{"", ""}, {"123", ""}, {"1234", "4"}, {"12345", "45"}, {"123456789", "45"}};
    for (const Caso &c : cartoes) {
        PedidoValeTransporte q = p;
        q.cartao = QString::fromLatin1(c.cartao);
        EXPECT_TRUE(LinhaPedidoValeTransporte(q).endsWith(QStringLiteral("|JOSÉ|") + QString::fromLatin1(c.campo) +
                                                          QStringLiteral("|000")))
            << c.cartao;
    }
    EXPECT_EQ(MesSeguinteVT(QStringLiteral("112026")), QStringLiteral("122026"));
    EXPECT_EQ(MesSeguinteVT(QStringLiteral("122026")), QStringLiteral("012027"));
}

// Every hostile value refuses the order before its first byte, naming the employee and
// the field; an earlier file is left as it was.
TEST(ValeTransportePedido, HostileValuesAreRefusedBeforeTheFirstByte)
{
    const PedidoValeTransporte bom{QStringLiteral("31847620507"), 5, *Currency::parse(QStringLiteral("87")),
                                   QStringLiteral("JOSÉ"), QStringLiteral("0012345678"), 7};
    struct Caso {
        const char *nome;
        std::function<void(PedidoValeTransporte &)> muda;
        const char *esperado;
    };
    const std::vector<Caso> casos = {
        {"blank CPF", [](PedidoValeTransporte &p) { p.cpf.clear(); }, "JOSÉ (código 7) - CPF não informado."},
        {"wrong check digit", [](PedidoValeTransporte &p) { p.cpf = QStringLiteral("31847620508"); },
         "JOSÉ (código 7) - CPF inválido (informado \"31847620508\")"},
        {"short CPF", [](PedidoValeTransporte &p) { p.cpf = QStringLiteral("3184762050"); },
         "JOSÉ (código 7) - CPF inválido"},
        {"negative days", [](PedidoValeTransporte &p) { p.dias = -1; },
         "JOSÉ (código 7) - Dias fora do intervalo de 0 a 99 (informado -1)."},
        {"three-digit days", [](PedidoValeTransporte &p) { p.dias = 100; }, "JOSÉ (código 7) - Dias fora do intervalo"},
        {"negative cost", [](PedidoValeTransporte &p) { p.custo = -*Currency::parse(QStringLiteral("1")); },
         "JOSÉ (código 7) - Custo negativo (informado -1,00)."},
        {"blank name", [](PedidoValeTransporte &p) { p.nome = QStringLiteral("  "); },
         "Funcionário 7 - Nome não informado."},
        {"a \"|\" in the name adds a field", [](PedidoValeTransporte &p) { p.nome = QStringLiteral("JOSÉ|SILVA"); },
         "JOSÉ|SILVA (código 7) - Nome contém"},
        {"a line break in the name adds a line", [](PedidoValeTransporte &p) { p.nome = QStringLiteral("JOSÉ\nSILVA"); },
         "JOSÉ\nSILVA (código 7) - Nome contém"},
        {"a TAB in the card's characters", [](PedidoValeTransporte &p) { p.cartao = QStringLiteral("001\t345"); },
         "JOSÉ (código 7) - Cartão VT contém"},
        // Windows-1252 has no byte for it: it would go to the supplier as "?".
        {"a letter outside Windows-1252", [](PedidoValeTransporte &p) { p.nome = QStringLiteral("JOSÉ ŁUKASZ"); },
         "JOSÉ ŁUKASZ (código 7) - Nome com caractere que o arquivo não aceita (\"Ł\"): corrija no cadastro."},
        {"a CPF of one repeated digit", [](PedidoValeTransporte &p) { p.cpf = QStringLiteral("11111111111"); },
         "JOSÉ (código 7) - CPF inválido (informado \"11111111111\")"},
    };
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("pedido.txt"));
    ASSERT_EQ(GravaPedidoValeTransporte(caminho, {bom}), QString());
    const QByteArray antes = test::leArquivo(caminho);
    for (const Caso &c : casos) {
        PedidoValeTransporte p = bom;
        c.muda(p);
        const QString erro = GravaPedidoValeTransporte(caminho, {bom, p});
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.esperado))) << c.nome << ": " << erro.toStdString();
        EXPECT_EQ(test::leArquivo(caminho), antes) << c.nome;
    }
}

TEST_F(ValeTransporteTest, TerminatedOrAlreadyEnteredEmployeesAreRefused)
{
    vale(1, QStringLiteral("112026"), 2, 10, 10, 20, "87.00");
    vale(2, QStringLiteral("112026"), 1, 10, 10, 20, "100.00");  // the other company's employee 1
    struct Caso {
        int matFun;
        const char *recusa;
    } casos[] = {
        {1, ""},  // active; company 2's entry for its own employee 1 does not count
        {2, "Já existe lançamento para este mês"},
        {3, "Funcionário desligado em..: 15/10/2026"},
        {4, ""},  // on vacation (CODAFT above 100)
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RecusaNovoValeTransporte(dados->TOLV.connection(), 1, c.matFun, QStringLiteral("112026")),
                  QString::fromUtf8(c.recusa))
            << c.matFun;
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 99 WHERE CODIGO = 4 AND EMP = 1"));
    EXPECT_TRUE(RecusaNovoValeTransporte(dados->TOLV.connection(), 1, 4, QStringLiteral("112026"))
                    .startsWith(QStringLiteral("Funcionário desligado")));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODAFT = 100 WHERE CODIGO = 4 AND EMP = 1"));
    EXPECT_EQ(RecusaNovoValeTransporte(dados->TOLV.connection(), 1, 4, QStringLiteral("112026")), QString());
}

TEST_F(ValeTransporteTest, DuplicateCopiesTheCompanysMonthOnceIntoTheNext)
{
    vale(1, QStringLiteral("122026"), 1, 10, 12, 22, "95.70");
    vale(1, QStringLiteral("122026"), 2, 5, 5, 10, "43.50");
    vale(2, QStringLiteral("122026"), 1, 1, 1, 2, "10.00");   // another company: not copied
    vale(1, QStringLiteral("012027"), 2, 8, 8, 16, "69.60");  // already entered in January: kept
    db::Connection &c = dados->TOLV.connection();

    EXPECT_EQ(DuplicaValesTransporte(c, 1, QStringLiteral("122026")), 1);
    EXPECT_EQ(DuplicaValesTransporte(c, 1, QStringLiteral("122026")), 0) << "a second run copies nothing again";
    const auto r = exec(QStringLiteral("SELECT CODIGO, EMPRESA, QUANT, QUANT2, NDIAS, CUSTO, ID_CONDUCAO, PERCURSO "
                                       "FROM VALETRANSP WHERE MESANO = '012027' ORDER BY CODIGO"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toInt(), 1);
    EXPECT_EQ(r.rows[0][2].toInt(), 10);
    EXPECT_EQ(r.rows[0][3].toInt(), 12);
    EXPECT_EQ(r.rows[0][4].toInt(), 22);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][5]), Currency::parse(QStringLiteral("95.70")));
    EXPECT_TRUE(r.rows[0][6].isNull()) << "the transport line is not copied";
    EXPECT_TRUE(r.rows[0][7].isNull()) << "the journey is not copied";
    EXPECT_EQ(r.rows[1][2].toInt(), 8) << "January's own entry kept";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VALETRANSP WHERE EMPRESA = 2")), 1);
}

TEST_F(ValeTransporteTest, OrderFileOfTheMonthMatchesItsGoldenCopy)
{
    vale(1, QStringLiteral("112026"), 2, 10, 10, 20, "87.00");
    vale(1, QStringLiteral("112026"), 1, 150, 150, 5, "1305.00");
    vale(2, QStringLiteral("112026"), 1, 1, 1, 2, "10.00");  // another company
    vale(1, QStringLiteral("102026"), 1, 1, 1, 2, "8.70");   // another month
    const auto pedidos = PedidosValeTransporte(dados->TOLV.connection(), 1, QStringLiteral("112026"));
    ASSERT_EQ(pedidos.size(), 2u);
    comparaComGolden(pedidos, QStringLiteral("vale_transporte_112026.txt"));

    QTemporaryDir dir;
    const QString vazio = dir.filePath(QStringLiteral("vazio.txt"));
    ASSERT_EQ(GravaPedidoValeTransporte(vazio, PedidosValeTransporte(dados->TOLV.connection(), 1,
                                                                     QStringLiteral("092026"))),
              QString());
    EXPECT_EQ(test::leArquivo(vazio), QByteArray("0800\r\n"));
    EXPECT_FALSE(GravaPedidoValeTransporte(dir.filePath(QStringLiteral("nao/existe/x.txt")), pedidos).isEmpty());
}

TEST_F(ValeTransporteTest, ScreenEntersPricesDeletesAndExports)
{
    exec(QStringLiteral("INSERT INTO VALE_CONDUCAO (DESCRICAO, VALOR_UM) VALUES ('LINHA 101', 4.35)"));
    exec(QStringLiteral("INSERT INTO VALE_CONDUCAO (DESCRICAO, VALOR_UM) VALUES ('LINHA 202', 5.10)"));
    vale(1, QStringLiteral("112026"), 2, 10, 10, 20, "87.00");  // rides line 1
    TFR_VTransp tela(*dados);
    tela.show();
    EXPECT_EQ(tela.SpinEdit1->value(), 2026);
    EXPECT_FALSE(tela.PainelBotoes->isVisibleTo(&tela));
    tela.escolheMes(11);
    EXPECT_TRUE(tela.PainelBotoes->isVisibleTo(&tela));
    EXPECT_EQ(tela.mesAno(), QStringLiteral("112026"));
    EXPECT_EQ(tela.Vales_CDS->recordCount(), 1);

    CadastroPadrao &cad = tela.Barra->cadastro();
    int escolhido = 3;
    tela.escolheFuncionario = [&] { return std::optional<int>(escolhido); };
    EXPECT_FALSE(cad.run(CadastroPadrao::Novo));
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Funcionário desligado em..: 15/10/2026"));
    escolhido = 2;
    EXPECT_FALSE(cad.run(CadastroPadrao::Novo));
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Já existe lançamento para este mês"));
    tela.escolheFuncionario = [] { return std::optional<int>(); };
    EXPECT_FALSE(cad.run(CadastroPadrao::Novo)) << "finder closed without a choice";

    escolhido = 1;
    tela.escolheFuncionario = [&] { return std::optional<int>(escolhido); };
    ASSERT_TRUE(cad.run(CadastroPadrao::Novo));
    EXPECT_FALSE(tela.EdCartao->isVisibleTo(&tela)) << "employee 1 has a card number";
    tela.Vales_CDS->fieldByName(QStringLiteral("QUANT")).setAsInteger(11);
    tela.Vales_CDS->fieldByName(QStringLiteral("QUANT2")).setAsInteger(11);
    tela.Vales_CDS->fieldByName(QStringLiteral("NDIAS")).setAsInteger(22);
    tela.Vales_CDS->fieldByName(QStringLiteral("CUSTO")).setAsString(QStringLiteral("1"));  // recomputed
    ASSERT_TRUE(cad.run(CadastroPadrao::Salvar));
    auto r = exec(QStringLiteral("SELECT EMPRESA, MESANO, QUANT, QUANT2, NDIAS, CUSTO FROM VALETRANSP "
                                 "WHERE CODIGO = 1 AND MESANO = '112026'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][4].toInt(), 22);
    EXPECT_EQ(Currency::fromVariant(r.rows[0][5]), Currency::parse(QStringLiteral("95.70")));  // 22 x 4,35
    EXPECT_EQ(tela.Vales_CDS->recordCount(), 2);

    // a changed quantity is priced again on saving
    ASSERT_TRUE(tela.Vales_CDS->locate(QStringLiteral("CODIGO"), {1}));
    ASSERT_TRUE(cad.run(CadastroPadrao::Alterar));
    tela.Vales_CDS->fieldByName(QStringLiteral("QUANT2")).setAsInteger(0);
    ASSERT_TRUE(cad.run(CadastroPadrao::Salvar));
    EXPECT_EQ(Currency::fromVariant(exec(QStringLiteral("SELECT CUSTO FROM VALETRANSP WHERE CODIGO = 1")).rows[0][0]),
              Currency::parse(QStringLiteral("47.85")));

    // the order file of the month
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("pedido.txt"));
    tela.Exportar(arquivo);
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Arquivo gravado com sucesso"));
    EXPECT_EQ(test::leArquivo(arquivo).count("\r\n"), 3);

    // "Exclui" deletes without asking
    const int perguntas = int(prompter->messages().size());
    ASSERT_TRUE(tela.Vales_CDS->locate(QStringLiteral("CODIGO"), {1}));
    ASSERT_TRUE(cad.run(CadastroPadrao::Excluir));
    EXPECT_EQ(int(prompter->messages().size()), perguntas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VALETRANSP WHERE CODIGO = 1")), 0);

    // a transport line in use is kept
    CadastroPadrao &conducao = tela.BarraConducao->cadastro();
    ASSERT_TRUE(tela.Conducao_CDS->locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_FALSE(conducao.run(CadastroPadrao::Excluir));
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("Existe lançamentos para este condutor"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VALE_CONDUCAO")), 2);
    ASSERT_TRUE(tela.Conducao_CDS->locate(QStringLiteral("CODIGO"), {2}));
    prompter->answerConfirm(true);
    EXPECT_TRUE(conducao.run(CadastroPadrao::Excluir));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VALE_CONDUCAO")), 1);

    // "Duplicar" into December
    tela.BTDuplicarClick();
    EXPECT_EQ(prompter->messages().last(), QStringLiteral("1 lançamento(s) copiado(s) para 12/2026"));
    tela.BTFecharClick();
    EXPECT_FALSE(dados->CDS_Funcionarios->filtered());
}

TEST(ValeTransporteFormulario, TextsOfTheRequestForm)
{
    struct Caso {
        const char *percurso, *esperado;
    } percursos[] = {{"1", "Residência Trabalho"}, {"2", "Trabalho Residência"}, {" 2", "Trabalho Residência"},
                     {"", ""}, {"3", ""}};
    for (const Caso &c : percursos)
        EXPECT_EQ(TextoPercursoVT(QString::fromLatin1(c.percurso)), QString::fromUtf8(c.esperado)) << c.percurso;

    struct Ctps {
        const char *ctps, *serie, *esperado;
    } ctps[] = {{"1234567", "0012", "1234567 / 0012"}, {"1234567 ", "", "1234567"}, {"", "0012", "0012"},
                {"", "", ""}};
    for (const Ctps &c : ctps)
        EXPECT_EQ(CtpsSerieVT(QString::fromLatin1(c.ctps), QString::fromLatin1(c.serie)),
                  QString::fromLatin1(c.esperado));

    struct Endereco {
        const char *rua, *numero, *bairro, *esperado;
    } enderecos[] = {{"RUA DAS FLORES", "120", "CENTRO", "RUA DAS FLORES, 120 - CENTRO"},
                     {"RUA DAS FLORES", "", "CENTRO", "RUA DAS FLORES - CENTRO"},
                     {"RUA DAS FLORES", "S/N", "", "RUA DAS FLORES, S/N"},
                     {"", "", "CENTRO", "CENTRO"},
                     {"", "", "", ""}};
    for (const Endereco &e : enderecos)
        EXPECT_EQ(EnderecoEmpregadorVT(QString::fromLatin1(e.rua), QString::fromLatin1(e.numero),
                                       QString::fromLatin1(e.bairro)),
                  QString::fromLatin1(e.esperado));
}

class PedidoConcessaoVT : public ValeTransporteTest {
protected:
    void SetUp() override
    {
        ValeTransporteTest::SetUp();
        exec(QStringLiteral("UPDATE EMPRESA SET RSOCIAL = 'PREFEITURA MUNICIPAL DE SANTA RITA', CNPJ = '11222333000181', "
                            "ENDERECO = 'PRAÇA DA MATRIZ', NUMERO = '1', BAIRRO = 'CENTRO', CIDADE = 'SANTA RITA', "
                            "UF = 'PB' WHERE CODIGO = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CTPS = '1234567', SERIE = '0012', ENDERECO = 'RUA DAS ACÁCIAS', "
                            "NUMERO = '45', BAIRRO = 'JARDIM AMÉRICA', DATAI_VT = '2026-11-03' "
                            "WHERE CODIGO = 1 AND EMP = 1"));
        exec(QStringLiteral("INSERT INTO VALE_CONDUCAO (CODIGO, DESCRICAO, VALOR_UM) VALUES (1, 'ÔNIBUS 101 - CENTRO', "
                            "4.35)"));
        vale(1, QStringLiteral("112026"), 1, 10, 12, 22, "95.70");
        // his entry of the next month, another employee's and the same code in another company
        vale(1, QStringLiteral("122026"), 1, 11, 11, 22, "95.70");
        vale(1, QStringLiteral("112026"), 2, 5, 5, 10, "43.50");
        vale(2, QStringLiteral("112026"), 1, 8, 8, 16, "80.00");
    }

    void abre(ClientDataSet &pedidos, int empresa, const QString &mesAno, int codigo)
    {
        pedidos.setConnection(&dados->TOLV.connection());
        pedidos.setCommandText(ConsultaPedidoConcessaoVT());
        pedidos.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
        pedidos.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
        pedidos.paramByName(QStringLiteral("wcod")).setAsInteger(codigo);
        pedidos.open();
    }

    QString texto(ClientDataSet &d, const char *campo) { return d.fieldByName(QString::fromLatin1(campo)).asString(); }
};

TEST_F(PedidoConcessaoVT, TheEmployeesEntriesOfTheMonthWithEmployerAndTransportLine)
{
    ClientDataSet pedidos(QStringLiteral("PedidoVT_CDS"));
    abre(pedidos, 1, QStringLiteral("112026"), 1);
    ASSERT_EQ(pedidos.recordCount(), 1);
    EXPECT_EQ(texto(pedidos, "NOME"), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(texto(pedidos, "CONDUCAO"), QStringLiteral("ÔNIBUS 101 - CENTRO"));
    EXPECT_EQ(texto(pedidos, "EMP_RSOCIAL"), QStringLiteral("PREFEITURA MUNICIPAL DE SANTA RITA"));
    EXPECT_EQ(texto(pedidos, "EMP_CIDADE"), QStringLiteral("SANTA RITA"));
    EXPECT_EQ(pedidos.fieldByName(QStringLiteral("DATAI_VT")).asDate(), QDate(2026, 11, 3));

    // a line no longer kept and a company without corporate name: the entry still prints
    exec(QStringLiteral("UPDATE VALETRANSP SET ID_CONDUCAO = 99 WHERE EMPRESA = 2"));
    ClientDataSet outra(QStringLiteral("Outra_CDS"));
    abre(outra, 2, QStringLiteral("112026"), 1);
    ASSERT_EQ(outra.recordCount(), 1);
    EXPECT_EQ(texto(outra, "NOME"), QStringLiteral("OUTRA EMPRESA"));
    EXPECT_EQ(texto(outra, "CONDUCAO"), QString());
    EXPECT_EQ(texto(outra, "EMP_RSOCIAL"), QStringLiteral("CAMARA"));

    ClientDataSet nenhum(QStringLiteral("Nenhum_CDS"));
    abre(nenhum, 1, QStringLiteral("112026"), 3);
    EXPECT_TRUE(nenhum.isEmpty());
}

TEST_F(PedidoConcessaoVT, ScreenPrintsTheCurrentEmployeesRequest)
{
    TFR_VTransp tela(*dados);
    tela.FormShow();
    tela.SpinEdit1->setValue(2026);
    tela.escolheMes(11);
    ASSERT_TRUE(tela.Vales_CDS->locate(QStringLiteral("CODIGO"), {1}));
    QStringList paginas;
    int nPaginas = 0;
    tela.mostraPedido = [&](TFR_PrintPedVT &form) {
        const report::PreparedReport pronto = form.RLReport1->prepare();
        nPaginas = pronto.pageCount();
        paginas = pronto.pageTexts(1);
        const QString dir = qEnvironmentVariable("ZUZAZ_REPORT_PNG_DIR");
        if (!dir.isEmpty() && !QFile::exists(QDir(dir).filePath(QStringLiteral("pedido_vale_transporte.pdf"))))
            form.RLReport1->saveToFile(QDir(dir).filePath(QStringLiteral("pedido_vale_transporte.pdf")));
    };
    tela.BTImprimirClick();
    ASSERT_EQ(nPaginas, 1);
    for (const char *t : {"VALE TRANSPORTE", "Pedido de Concessão", "PREFEITURA MUNICIPAL DE SANTA RITA",
                          "11.222.333/0001-81", "PRAÇA DA MATRIZ, 1 - CENTRO", "SANTA RITA", "PB",
                          "JOSÉ DA CONCEIÇÃO", "1234567 / 0012", "RUA DAS ACÁCIAS", "45", "JARDIM AMÉRICA",
                          "03/11/2026", "ÔNIBUS 101 - CENTRO", "Residência Trabalho",
                          "______ de ___________________________ de _____________", "Assinatura do Empregado"})
        EXPECT_TRUE(paginas.contains(QString::fromUtf8(t))) << t << "\n" << paginas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paginas.contains(QString::fromUtf8(DeclaracaoUsoVT)));
    EXPECT_FALSE(paginas.contains(QStringLiteral("ANA LIMA")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("OUTRA EMPRESA")));

    // another employee's entry prints his own request
    ASSERT_TRUE(tela.Vales_CDS->locate(QStringLiteral("CODIGO"), {2}));
    tela.BTImprimirClick();
    ASSERT_EQ(nPaginas, 1);
    EXPECT_TRUE(paginas.contains(QStringLiteral("ANA LIMA")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("JOSÉ DA CONCEIÇÃO")));
}

} // namespace
