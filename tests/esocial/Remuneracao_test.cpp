// The rubric table event (S-1010) and the remuneration event (S-1200): the event files
// byte for byte, the names they write, and the remuneration batch through the monitor
// played by the test.
#include "Golden.h"
#include "RemuneracaoMonitor.h"
#include "XsdESocial.h"
#include "esocial/EventoS1200.h"
#include "esocial/EventoS1202.h"
#include "esocial/PeriodoFolha.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/db/Viagens.h"

#include <QRegularExpression>
#include <QSet>

using namespace zuzaz;
using namespace zuzaz::test;

TEST(EventoS1200, PeriodoEIndicadores)
{
    struct Caso {
        const char *mesAno, *perApur, *ini, *fim;
    } casos[] = {
        {"132019", "2019", "2019-12-01", "2019-12-31"},
        {"022020", "2020-02", "2020-02-01", "2020-02-29"},
        {"122026", "2026-12", "2026-12-01", "2026-12-31"},
    };
    for (const Caso &c : casos) {
        QDate ini, fim;
        periodoS1200(QString::fromLatin1(c.mesAno), ini, fim);
        EXPECT_EQ(perApurS1200(QString::fromLatin1(c.mesAno)), QString::fromLatin1(c.perApur)) << c.mesAno;
        EXPECT_EQ(ini, QDate::fromString(QString::fromLatin1(c.ini), Qt::ISODate)) << c.mesAno;
        EXPECT_EQ(fim, QDate::fromString(QString::fromLatin1(c.fim), Qt::ISODate)) << c.mesAno;
    }
    QDate ini, fim;
    periodoS1200(QStringLiteral("xx2026"), ini, fim);
    EXPECT_FALSE(ini.isValid());

    const Currency teto = *Currency::parse(QStringLiteral("908.86"));
    auto c = [](const char *t) { return *Currency::parse(QString::fromLatin1(t)); };
    EXPECT_EQ(indicadorMV(Currency(), c("900"), teto), QStringLiteral("3"));
    EXPECT_EQ(indicadorMV(c("233.34"), c("675.52"), teto), QStringLiteral("2"));
    EXPECT_EQ(indicadorMV(c("233.34"), c("75.52"), teto), QStringLiteral("1"));
    EXPECT_EQ(indicadorMV(c("233.34"), c("700"), teto), QStringLiteral("2"));  // above the ceiling: only up to it

    EXPECT_EQ(mesAnoPeriodo(true, 4, 2019), QStringLiteral("132019"));
    EXPECT_EQ(mesAnoPeriodo(false, 1, 2020), QStringLiteral("022020"));
}

TEST(EventoS1200, HoraExtraEItemSemQuantidade)
{
    PastaTroca t;
    ArquivoEvento arq;
    ASSERT_TRUE(arq.abre(t.pasta(), QStringLiteral("S1200")));
    EventoS1200 ev;
    ev.mesAno = QStringLiteral("032026");
    ev.empregador.extr110 = Currency::fromInt(50);
    ev.empregador.extr125 = Currency::fromInt(100);
    ev.empregador.prefixoRubrica = QStringLiteral("R");
    auto item = [](const char *cod, const char *q, const char *v) {
        ItemRemuneracao i;
        i.codRde = QString::fromLatin1(cod);
        i.codRubr = i.codRde;  // the catalogue's own columns: shown and checked, not declared
        i.ideTabRubr = QStringLiteral("GA0001");
        i.quant = *Currency::parse(QString::fromLatin1(q));
        i.valor = *Currency::parse(QString::fromLatin1(v));
        return i;
    };
    ev.itens = {item("110", "10", "300"), item("110", "1500", "45000"), item("125", "0", "80"),
                item("101", "0", "1000"), item("130", "0.004", "20"), item("131", "1", "0.004")};
    for (int i = 0; i < 8; ++i)
        ev.itens << item("505", "1", "1");
    gravaS1200(arq, ev);
    ASSERT_TRUE(arq.fecha());
    const QString s = QString::fromLatin1(t.le(QStringLiteral("S1200.INI")));
    EXPECT_TRUE(s.contains(QStringLiteral("[itensRemun0010011001]\r\ncodRubr=R110\r\nideTabRubr=R110\r\nqtdRubr=10,00\r\n"
                                          "fatorRubr=50,00\r\nvrRubr=300,00\r\n")));
    // item 110's quantity written as its value is, without thousands separator
    EXPECT_TRUE(s.contains(QStringLiteral("qtdRubr=1500,00\r\nfatorRubr=50,00\r\nvrRubr=45000,00")));
    // a quantity of zero is left out (the layout takes it only above zero); the factor stays
    EXPECT_TRUE(s.contains(QStringLiteral("ideTabRubr=R125\r\nfatorRubr=100,00\r\nvrRubr=80,00")));
    EXPECT_TRUE(s.contains(QStringLiteral("ideTabRubr=R101\r\nfatorRubr=1,00\r\nvrRubr=1000,00")));
    EXPECT_FALSE(s.contains(QStringLiteral("qtdRubr=0,00")));
    // below a cent: a quantity left out as zero, an item of 0,00 not written at all
    EXPECT_TRUE(s.contains(QStringLiteral("ideTabRubr=R130\r\nfatorRubr=1,00\r\nvrRubr=20,00")));
    EXPECT_FALSE(s.contains(QStringLiteral("R131")));
    EXPECT_FALSE(s.contains(QStringLiteral("=0,00")));
    EXPECT_TRUE(s.contains(QStringLiteral("[itensRemun0010011013]\r\ncodRubr=R505\r\nideTabRubr=R505")));
    EXPECT_FALSE(s.contains(QStringLiteral("[itensRemun0010011014]")));
    EXPECT_FALSE(s.contains(QStringLiteral("vrUnit")));
    // no other link: no other-links group at all
    EXPECT_FALSE(s.contains(QStringLiteral("infoMV")));
    EXPECT_FALSE(s.contains(QStringLiteral("remunOutrEmpr")));
}

TEST_F(Remuneracao, RubricasS1010Golden)
{
    rubrica("130", "GRATIFICAÇÃO JÁ ACEITA", "ZZ130", "TAB01", "1");
    exec(QStringLiteral("UPDATE TABREMDESC SET ES1010_16 = '2026-01', ES1010_20 = '1000', ES1010_21 = '1', "
                        "ES1010_22 = '11', ES1010_23 = '11', ES1010_24 = '11', ES1010_25 = '91', "
                        "ES1010_26 = 'Observação' WHERE CODIGO = '101'"));
    estadoESocial().wModoLancamento = QStringLiteral("inclusao");
    ClientDataSet &rde = *dados->CDS_TabRde;
    rde.close();
    rde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE ATIVO <> 'N' AND CODIGO IN ('101', '110', '130')"));
    rde.open();
    simulado->respostas = {{QStringLiteral("SAI.TXT"), resposta(1)}};
    const monitor::Envio e = monitor::enviaEvento(troca.pasta(), QStringLiteral("S1010"),
                                                  monitor::varianteTabela(QStringLiteral("S1010")), {}, esocial->Arquivo,
                                                  [&](ArquivoEvento &) { return esocial->GeraS1010(rde); }, espera);
    ASSERT_TRUE(e.respondido());
    const QByteArray ini = troca.le(QStringLiteral("S1010.INI"));
    EXPECT_TRUE(confereGolden(QStringLiteral("S1010_rubricas.INI"), ini));
    EXPECT_EQ(simulado->comandosRecebidos,
              QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1010.ini\",1)\r\n")});
    EXPECT_EQ(rde.recordCount(), 2) << "the filter stays on the pending items";
    EXPECT_EQ(nomesEscritos(ini),
              (QStringList{"evtTabRubrica", "Sequencial", "ModoLancamento", "ideEvento", "tpAmb", "procEmi",
                           "verProc", "ideEmpregador", "tpInsc", "nrInsc", "ideRubrica", "codRubr", "ideTabRubr",
                           "iniValid", "dadosRubrica", "dscRubr", "natRubr", "tpRubr", "codIncCP", "codIncIRRF",
                           "codIncFGTS", "observacao"}));
    EXPECT_EQ(ini.count("[ideRubrica]"), 1) << "one rubric per event";

    // the next pending item lacks what the layout requires: refused naming it, nothing written
    ASSERT_TRUE(rde.locate(QStringLiteral("CODIGO"), {QStringLiteral("110")}));
    prompter->clear();
    ASSERT_TRUE(esocial->Arquivo.abre(troca.pasta(), QStringLiteral("S1010")));
    EXPECT_FALSE(esocial->GeraS1010(rde));
    esocial->Arquivo.cancela();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().first().startsWith(QStringLiteral("Rubrica 110 - ")));
    EXPECT_TRUE(prompter->messages().first().contains(
        QStringLiteral("não enviada (S-1010): informe iniValid, natRubr, tpRubr, codIncCP, codIncIRRF, codIncFGTS")))
        << prompter->messages().first().toStdString();

    // nothing pending: no event (the layout requires its rubric), a message instead
    exec(QStringLiteral("UPDATE TABREMDESC SET SIT_ES = '1'"));
    rde.refresh();
    prompter->clear();
    ASSERT_TRUE(esocial->Arquivo.abre(troca.pasta(), QStringLiteral("S1010")));
    EXPECT_FALSE(esocial->GeraS1010(rde));
    esocial->Arquivo.cancela();
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Evento S-1010 não gerado.\nNenhuma rubrica \"A Enviar\".")});
}

TEST_F(Remuneracao, MensalComHorasExtrasEVinculosGolden)
{
    dezembro();
    LoteS1200 l = lote();
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("122026")), QStringLiteral("122026"));
    ASSERT_EQ(r.enviados, 1) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter->questions().isEmpty()) << "one employee is sent without a question";
    EXPECT_TRUE(confereGolden(QStringLiteral("S1200_mensal.INI"), ultimoEvento));
    EXPECT_EQ(simulado->comandosRecebidos,
              QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1200.ini\",3)\r\n")});

    // The names the event writes are the official layout's, as the monitor reads them.
    EXPECT_EQ(nomesEscritos(ultimoEvento),
              (QStringList{"evtRemun", "Sequencial", "ideEvento", "indRetif", "nrRecibo", "indApuracao", "perApur",
                           "tpAmb", "procEmi", "verProc", "ideEmpregador", "tpInsc", "nrInsc", "ideTrabalhador",
                           "cpfTrab", "infoMV", "indMV", "remunOutrEmpr", "codCateg", "vlrRemunOE", "dmDev",
                           "ideDmDev", "ideEstabLot", "codLotacao", "remunPerApur", "matricula", "itensRemun",
                           "codRubr", "ideTabRubr", "qtdRubr", "fatorRubr", "vrRubr", "indApurIR", "infoAgNocivo",
                           "grauExp"}));
    EXPECT_EQ(ultimoEvento.count("[infoMV]"), 1) << "one indicator for all the other links";

    EXPECT_EQ(folgeral(7, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026"));
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PROTOCOLO FROM ES_CONTROLE")).toString(),
              QStringLiteral("1.2.202612.000000000001001"));
}

// Ana's other link in this database: in company 2 (another CNPJ root) it is another
// employer, declared under infoMV with its released INSS base; both links' INSS being the
// shares of the contribution on their sum, each applies the rate of her whole pay to its
// own (indMV 1), above the ceiling too. In company 3 (the same root as company 1, another
// branch) it is the same declarant and no other employer.
TEST_F(Remuneracao, OutroVinculoDaBaseEmOutraRaizDeCnpj)
{
    funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (2, 'OUTRA', '44555666000199')"));
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (3, 'FILIAL', '11222333000262')"));
    for (int empresa : {2, 3}) {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ES2200_152) VALUES (20, ?, 'ANA', ?, '103')"),
             {empresa, cpfDoFuncionario(7)});
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (20, ?, '122026')"), {empresa});
        exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = 8000, INSS = 564.62 WHERE MATFUN = 20 AND EMPRESA = ?"),
             {empresa});
    }
    const QList<VinculoS1200> v = leVinculosDaBase(dados->TOLV.connection(), 1, 7, QStringLiteral("122026"));
    ASSERT_EQ(v.size(), 1) << "the branch of the same root is no other employer";
    EXPECT_EQ(v[0].cnpj, QStringLiteral("44555666000199"));
    EXPECT_EQ(v[0].categ, QStringLiteral("103"));
    EXPECT_EQ(v[0].remun, *Currency::parse(QStringLiteral("8000")));
    EXPECT_TRUE(v[0].rateado);

    PastaTroca t;
    ArquivoEvento arq;
    ASSERT_TRUE(arq.abre(t.pasta(), QStringLiteral("S1200")));
    EventoS1200 ev;
    ev.mesAno = QStringLiteral("122026");
    ev.empregador.maxInss = *Currency::parse(QStringLiteral("988.09"));
    ev.trabalhador.inss = *Currency::parse(QStringLiteral("423.47"));  // 423,47 + 564,62 = the ceiling
    ev.vinculos = v;
    gravaS1200(arq, ev);
    ASSERT_TRUE(arq.fecha());
    const QString s = QString::fromLatin1(t.le(QStringLiteral("S1200.INI")));
    EXPECT_TRUE(s.contains(QStringLiteral("[infoMV]\r\nindMV=1\r\n"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("tpInsc=1\r\nnrInsc=44555666000199\r\ncodCateg=103\r\nvlrRemunOE=8000,00")))
        << s.toStdString();
}

TEST_F(Remuneracao, DecimoCategoria722SemInssGolden)
{
    funcionario(8, QStringLiteral("JOÃO DA SILVA"), QStringLiteral("722"));
    folha(8, QStringLiteral("132026"));
    item(8, QStringLiteral("132026"), "101", "12", "3000");  // the gross goes as item 107
    item(8, QStringLiteral("132026"), "505", "2", "35.5");
    vinculo(8, "98765432000198", "701", "2500", "275");  // nothing withheld here: 3
    LoteS1200 l = lote();
    l.indRetif = 2;
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("132026")), QStringLiteral("132026"));
    ASSERT_EQ(r.enviados, 1) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S1200_decimo_722.INI"), ultimoEvento));
}

TEST_F(Remuneracao, LoteDe50EmCinquentaTrocas)
{
    for (int m = 1; m <= 50; ++m) {
        funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
        folha(m, QStringLiteral("112026"));
        item(m, QStringLiteral("112026"), "101", "30", "1800");
        item(m, QStringLiteral("112026"), "501", "9", "140");
    }
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    int validacoes = 0;
    l.valida = [&] { return ++validacoes > 0; };
    l.consultar = true;
    // The consult of the screen records the situation of an accepted S-1200 in the log row.
    l.consulta = [&] {
        ++consultas;
        ClientDataSet &c = *esocial->Controle_CDS;
        c.edit();
        c.fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("1"));
        c.fieldByName(QStringLiteral("RECIBO")).setAsString(QStringLiteral("1.1.0000000000000000855"));
        c.post();
        c.applyUpdates(0);
    };
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("112026")), QStringLiteral("112026"));
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    EXPECT_EQ(r.enviados, 50);
    EXPECT_EQ(exchanges, 50);
    EXPECT_EQ(simulado->comandosRecebidos.size(), 50);
    EXPECT_EQ(consultas, 50);
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(prompter->questions(),
              QStringList{QStringLiteral("Confirma seleção de..: 00050 Funcionários Para envio ?")});
    EXPECT_TRUE(prompter->messages().isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(logRows(), 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT MATFUN) FROM ES_CONTROLE WHERE MESANO = '112026' "
                                    "AND PROTOCOLO <> '' AND NOME_XML LIKE '%-S1200.xml'"))
                  .toInt(),
              50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '112026' AND IDEPG_ES = '112026' "
                                    "AND SIT_ES = '1'"))
                  .toInt(),
              50);
    // the last employee's event, with no other link
    EXPECT_TRUE(ultimoEvento.contains(("cpfTrab=" + cpfDoFuncionario(50) + "\r\n").toLatin1()));
    EXPECT_FALSE(ultimoEvento.contains("infoMV"));
}

// The batch reads its employees' rows, items, links and other links in the database at once,
// and each send writes its
// "being sent" row and then its log row with both payroll marks in one transaction each:
// fewer round trips per employee, the same events and marks.
TEST_F(Remuneracao, LoteDe50EmPoucasViagensAoBanco)
{
    for (int m = 1; m <= 50; ++m) {
        funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
        folha(m, QStringLiteral("112026"));
        item(m, QStringLiteral("112026"), "101", "30", "1800");
        item(m, QStringLiteral("112026"), "501", "9", "140");
        if (m % 10 == 0)
            vinculo(m, "98765432000198", "101", "1000", "75.52");
    }
    vinculo(50, "33444555000181", "101", "500", "40", QStringLiteral("2026-11-15"));  // not the whole month
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    const QList<LinhaFolhaES> lista = linhas(QStringLiteral("112026"));
    const long antes = db::viagensAoBanco();
    const ResultadoLote r = l.envia50(lista, QStringLiteral("112026"));
    const double viagens = double(db::viagensAoBanco() - antes) / 50;
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    EXPECT_EQ(r.enviados, 50);
    // 31 before the read ahead and the joined writes, 17.5 with them; about 7.5 with the
    // marks and the "being sent" row's removal travelling with the log row's commit and the
    // answer going inside the log row's statement
    EXPECT_LE(viagens, 10.0);
    EXPECT_EQ(logRows(), 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MESANO = '112026' AND IDEPG_ES = '112026' "
                                    "AND SIT_ES = '0'"))
                  .toInt(),
              50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_ENVIANDO")).toInt(), 0);
    // the last employee's event: his CPF, his two items and the one link covering the month
    EXPECT_TRUE(ultimoEvento.contains(("cpfTrab=" + cpfDoFuncionario(50) + "\r\n").toLatin1()));
    EXPECT_EQ(ultimoEvento.count("[infoMV]"), 1);
    EXPECT_TRUE(ultimoEvento.contains("98765432000198"));
    EXPECT_FALSE(ultimoEvento.contains("33444555000181"));
    EXPECT_EQ(ultimoEvento.count("codRubr="), 2);
}

// A block of the batch reaches its employees' rows through their keys. On a new client's
// database (indexes without statistics) the optimizer would rather take the month's items
// index or the company's sector index and walk every employee's rows for each block of 50:
// a batch's cost grew with the square of the company.
TEST_F(Remuneracao, LoteLeCadaBlocoPelasChavesDosFuncionarios)
{
    db::Connection &c = dados->TOLV.connection();
    db::LeituraAntecipada leitura(c);
    for (db::FormaAntecipada &f : formasDoS1200(1, QStringLiteral("112026")))
        leitura.registra(std::move(f));
    leitura.registra(formaDosVinculosDaBase(1, QStringLiteral("112026")));
    const QStringList blocos = leitura.comandosDoBloco();
    ASSERT_EQ(blocos.size(), 4);
    for (const QString &bloco : blocos) {
        // one key lookup per employee of the block, each under the one before (the plan's text
        // stops before the innermost, which names the key)
        const QString plano = c.plano(bloco);
        EXPECT_TRUE(plano.contains(QLatin1String("Access By ID\n")) && plano.contains(QLatin1String("-> Bitmap Or")))
            << plano.left(2000).toStdString();
        for (const char *largo : {"IDX_RDEGERAL_MES_COD", "IDX_FUNCIONARIOS_SETOR", "IDX_FUNCIONARIOS_VINC_EMP",
                                  "Full Scan"})
            EXPECT_FALSE(plano.contains(QLatin1String(largo))) << largo << "\n" << plano.left(2000).toStdString();
    }
}

// The links of the batch's employees' CPFs in the database's other companies are read with
// each block, and every event carries its own employee's: a link of another CNPJ root paid in
// the period, none of the same root nor one paid in another month. The batch's marks of its
// payroll rows leave the answers held; any other write of a payroll row drops them all, and
// the employees after it read theirs again.
TEST_F(Remuneracao, LoteLeOsOutrosVinculosDaBaseComOBloco)
{
    const QString mes = QStringLiteral("112026");
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (2, 'OUTRA', '98765432000198')"));
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (3, 'FILIAL', '11222333000262')"));
    // (employee, company of his other link, its month, its INSS base)
    struct Outro {
        int matFun, empresa;
        const char *mesAno, *base;
    } outros[] = {{2, 2, "112026", "8000"}, {3, 3, "112026", "7000"}, {4, 2, "102026", "6000"},
                  {5, 2, "112026", "5000"}, {6, 2, "112026", "4000"}};
    for (int m = 1; m <= 6; ++m) {
        funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
        folha(m, mes);
        item(m, mes, "101", "30", "1800");
        item(m, mes, "501", "9", "140");
    }
    for (const Outro &o : outros) {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ES2200_152) VALUES (?, ?, 'OUTRO', ?, "
                            "'103')"),
             {20 + o.matFun, o.empresa, cpfDoFuncionario(o.matFun)});
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (?, ?, ?)"),
             {20 + o.matFun, o.empresa, QString::fromLatin1(o.mesAno)});
        exec(QStringLiteral("UPDATE FOLGERAL SET BASINSS = ?, INSS = 100 WHERE MATFUN = ? AND EMPRESA = ?"),
             {QString::fromLatin1(o.base), 20 + o.matFun, o.empresa});
    }
    std::map<int, QByteArray> eventos;  // by employee, each exchange's event
    guardaEventos(eventos);
    // Each employee's read of his other links, answered from memory or by the database.
    db::Connection &c = dados->TOLV.connection();
    int daMemoria = 0, doBanco = 0;
    long respostas = db::respostasDaMemoria();
    c.setAoExecutar([&](const QString &sql) {
        const long agora = db::respostasDaMemoria();
        if (sql.contains(QLatin1String("join FUNCIONARIOS U on U.CPF = ME.CPF")) && !sql.contains(QLatin1String(" in (")))
            ++(agora != respostas ? daMemoria : doBanco);
        respostas = agora;
    });
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    // after the fourth employee, employee 5's other link gets another base
    l.progresso = [&](int feitos) {
        if (feitos == 4)
            c.execute(QStringLiteral("UPDATE FOLGERAL SET BASINSS = 5500 WHERE MATFUN = 25 AND EMPRESA = 2"));
    };
    const ResultadoLote r = l.envia50(linhas(mes), mes);
    c.setAoExecutar({});
    ASSERT_EQ(r.enviados, 6) << r.motivo.toStdString();
    ASSERT_EQ(eventos.size(), 6u);
    const std::map<int, QByteArray> declarado{{2, "8000,00"}, {5, "5500,00"}, {6, "4000,00"}};
    for (const auto &[m, evento] : eventos) {
        const auto d = declarado.find(m);
        EXPECT_EQ(evento.count("[remunOutrEmpr"), d == declarado.end() ? 0 : 1) << m;
        if (d != declarado.end()) {
            EXPECT_TRUE(evento.contains("tpInsc=1\r\nnrInsc=98765432000198\r\ncodCateg=103\r\nvlrRemunOE="
                                        + d->second + "\r\n"))
                << m << "\n" << evento.toStdString();
        }
    }
    EXPECT_EQ(daMemoria, 4);
    EXPECT_EQ(doBanco, 2);
}

TEST_F(Remuneracao, LoteDe51Recusado)
{
    for (int m = 1; m <= 51; ++m) {
        funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
        folha(m, QStringLiteral("112026"));
        item(m, QStringLiteral("112026"), "101", "30", "1800");
    }
    LoteS1200 l = lote();
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("112026")), QStringLiteral("112026"));
    EXPECT_TRUE(r.recusado);
    EXPECT_EQ(r.enviados, 0);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Selecione no máximo 50 funcionários por lote")});
    EXPECT_TRUE(prompter->questions().isEmpty());
    EXPECT_EQ(exchanges, 0);
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S1200.INI")));
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE IDEPG_ES IS NOT NULL")).toInt(), 0);
}

TEST_F(Remuneracao, RespostaSemProtocolo)
{
    funcionario(3, QStringLiteral("CARLOS LIMA"));
    folha(3, QStringLiteral("112026"), QStringLiteral("1"));
    item(3, QStringLiteral("112026"), "101", "30", "1800");
    comProtocolo = false;
    estadoESocial().wProtocolo = QStringLiteral("PROTOCOLO DO ENVIO ANTERIOR");
    LoteS1200 l = lote();
    l.consultar = true;
    l.consulta = [&] { ++consultas; };
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("112026")), QStringLiteral("112026"));
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(consultas, 0) << "nothing to consult without a protocol";
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(PROTOCOLO, '') FROM ES_CONTROLE")).toString(), QString());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NOME_XML FROM ES_CONTROLE")).toString().endsWith(
        QStringLiteral("-S1200.xml")));
    EXPECT_EQ(folgeral(3, QStringLiteral("112026"), "IDEPG_ES"), QStringLiteral("112026"));
    EXPECT_EQ(folgeral(3, QStringLiteral("112026"), "SIT_ES"), QStringLiteral("1")) << "unchanged";
}

TEST_F(Remuneracao, LoteParaNoFuncionarioSemRubrica)
{
    for (int m = 1; m <= 3; ++m) {
        funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
        folha(m, QStringLiteral("112026"));
        item(m, QStringLiteral("112026"), "101", "30", "1800");
    }
    item(2, QStringLiteral("112026"), "520", "1", "10");
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("112026")), QStringLiteral("112026"));
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.matFunParada, 2);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(prompter->messages(),
              (QStringList{QStringLiteral("Codigo de Rem/Desc..: 520 - DESCONTO SEM RUBRICA Não Informado no Portal "
                                          "do Esocial"),
                           QStringLiteral("Envio do S-1200 interrompido no funcionário 2 - FUNCIONÁRIO 2: rubrica do "
                                          "eSocial não informada. 1 funcionário enviado antes dele.")}));
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(folgeral(1, QStringLiteral("112026"), "IDEPG_ES"), QStringLiteral("112026"));
    EXPECT_EQ(folgeral(2, QStringLiteral("112026"), "IDEPG_ES"), QString());
    EXPECT_EQ(folgeral(3, QStringLiteral("112026"), "IDEPG_ES"), QString());
}

// A document number with wrong check digits (or of one repeated digit) stops the batch at
// the employee it belongs to, naming it, before his event is written: the company's CNPJ at
// the first, a worker's CPF or another link's number at his own. So does what the event
// requires of his record or the company's, told as the clerk fills it in (no layout tags).
TEST_F(Remuneracao, LoteParaNoNumeroDeDocumentoErrado)
{
    struct Caso {
        const char *sql;
        int parada, enviados;
        const char *falta;
    };
    const Caso casos[] = {
        {"UPDATE EMPRESA SET CNPJ = '12345678000190' WHERE CODIGO = 1", 1, 0,
         "CNPJ da empresa válido (o informado, 12345678000190, tem dígito verificador errado)"},
        {"UPDATE FUNCIONARIOS SET CPF = '88888888888' WHERE CODIGO = 2", 2, 1,
         "CPF do funcionário válido (o informado, 88888888888, tem dígito verificador errado)"},
        {"INSERT INTO FUNCIONARIOS_VINC (MATFUN, EMPRESA, TIPOINSC, CNPJ, NOME, ES1200_23, DATA_INI, DATA_FIM, "
         "ES1200_24, INSSDESC) VALUES (2, 1, '1', '98765432000110', 'OUTRA', '101', '2026-01-01', '2026-12-31', "
         "1000, 75.52)",
         2, 1, "inscrição do outro vínculo válido (o informado, 98765432000110, tem dígito verificador errado)"},
        // what the clerk fills in on the record, named as the record names it
        {"UPDATE FUNCIONARIOS SET ES2200_152 = NULL WHERE CODIGO = 2", 2, 1,
         "categoria do eSocial não informada no cadastro do funcionário"},
        {"UPDATE FUNCIONARIOS SET ES1200_70 = NULL WHERE CODIGO = 2", 2, 1,
         "grau de exposição a agentes nocivos (aposentadoria especial) não informado no cadastro eSocial do "
         "funcionário"},
        {"UPDATE EMPRESA SET LOTTRIB_ES = NULL WHERE CODIGO = 1", 1, 0,
         "lotação tributária não informada no cadastro da empresa"},
    };
    for (int m = 1; m <= 3; ++m) {
        funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
        item(m, QStringLiteral("112026"), "101", "30", "1800");
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
        exec(QStringLiteral("DELETE FROM FOLGERAL WHERE MESANO = '112026'"));
        for (int m = 1; m <= 3; ++m)
            folha(m, QStringLiteral("112026"));
        exec(QString::fromUtf8(c.sql));
        prompter->clear();
        prompter->answerConfirm(true);
        LoteS1200 l = lote();
        const ResultadoLote r = l.envia50(linhas(QStringLiteral("112026")), QStringLiteral("112026"));
        EXPECT_TRUE(r.interrompido);
        EXPECT_EQ(r.matFunParada, c.parada);
        EXPECT_EQ(r.enviados, c.enviados);
        EXPECT_TRUE(r.motivo.contains(QStringLiteral("interrompido no funcionário %1 - FUNCIONÁRIO %1: ").arg(c.parada)
                                      + QString::fromUtf8(c.falta) + QStringLiteral(". ")))
            << r.motivo.toStdString();
        EXPECT_FALSE(r.motivo.contains(QRegularExpression(QStringLiteral("\\([a-z]+[A-Z]\\w*\\)"))))
            << "a layout tag in the message: " << r.motivo.toStdString();
        EXPECT_EQ(logRows(), c.enviados);
        EXPECT_EQ(folgeral(c.parada, QStringLiteral("112026"), "IDEPG_ES"), QString());
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11222333000181', LOTTRIB_ES = 'LOT01' WHERE CODIGO = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = ?, ES2200_152 = '101', ES1200_70 = '1' WHERE CODIGO = 2"),
             {cpfDoFuncionario(2)});
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS_VINC"));
        exec(QStringLiteral("DELETE FROM RDEGERAL WHERE MATFUN = 2 AND MESANO = '112026'"));
        item(2, QStringLiteral("112026"), "101", "30", "1800");
    }
}

TEST_F(Remuneracao, PeriodoFechadoPeloS1299)
{
    EXPECT_TRUE(periodoAberto(dados->TOLV.connection(), QStringLiteral("112026")));
    exec(QStringLiteral("INSERT INTO S_1299 (CODIGO, MESANO, SIT_ES) VALUES (1, '112026', '0')"));
    EXPECT_TRUE(periodoAberto(dados->TOLV.connection(), QStringLiteral("112026")));
    exec(QStringLiteral("UPDATE S_1299 SET SIT_ES = '9'"));
    EXPECT_FALSE(VerMesFechado(dados->TOLV.connection(), QStringLiteral("112026")));
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Mês já esta fechado")});
}

TEST_F(Remuneracao, DezembroComDuasParcelasNaoSomaAdiantamento)
{
    dezembro();
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (7, 2, '142026')"));
    const auto itens = itensRemuneracao(dados->TOLV.connection(), 1, 7, QStringLiteral("122026"), Currency());
    QStringList codigos;
    for (const auto &i : itens)
        codigos << i.codRde;
    // the other company's run is not this employee's
    EXPECT_EQ(codigos, (QStringList{"101", "110", "125", "501", "109"}));
    EXPECT_EQ(itens.last().valor, Currency::fromInt(1250));
    EXPECT_EQ(itens.last().codRubr, QStringLiteral("ZZ109"));
}

TEST_F(Remuneracao, ItensDoReciboDeFerias)
{
    rubrica("121", "FÉRIAS", "ZZ121", "TAB01");
    rubrica("133", "FÉRIAS NO MÊS", "ZZ133", "TAB01");
    funcionario(5, QStringLiteral("MARIA"));
    exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, DIAS01, DIAS02, MESPER1) "
                        "VALUES (5, 1, '2026-11-21', 10, 20, '112026')"));
    auto rde = [&](const char *cod, const char *v1, const char *v2) {
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT, VALOR01, VALOR02) "
                            "VALUES (5, 1, '2026-11-21', ?, 30, ?, ?)"),
             {QString::fromLatin1(cod), QString::fromLatin1(v1), QString::fromLatin1(v2)});
    };
    rde("101", "300", "600");  // an earning: summed into "133"
    rde("110", "33.33", "66.67");
    rde("121", "100", "200");  // declared on its own
    rde("501", "40", "80");
    rde("502", "5", "10");     // income tax: left out
    const auto itens = itensFerias(dados->TOLV.connection(), 1, 5, QDate(2026, 11, 21));
    QStringList r;
    for (const auto &i : itens)
        r << i.codRde + QLatin1Char(' ') + i.quant.toBrazilianPlain(0) + QLatin1Char(' ') + i.valor.toBrazilianPlain(2)
                + QLatin1Char(' ') + i.codRubr;
    EXPECT_EQ(r, (QStringList{"121 30 300,00 ZZ121", "133 30 1000,00 ZZ133", "501 30 120,00 ZZ501"}));
}

namespace {

// The (codRubr, ideTabRubr) pairs written under the groups whose name starts with `grupo`.
QSet<QPair<QString, QString>> rubricasEscritas(const QByteArray &ini, const QString &grupo)
{
    QSet<QPair<QString, QString>> pares;
    bool dentro = false;
    QString cod;
    for (const QByteArray &bruta : ini.split('\n')) {
        const QString l = QString::fromLatin1(bruta).remove(QLatin1Char('\r'));
        if (l.startsWith(QLatin1Char('['))) {
            dentro = l.mid(1).startsWith(grupo);
            cod.clear();
        } else if (dentro && l.startsWith(QLatin1String("codRubr="))) {
            cod = l.mid(8);
        } else if (dentro && l.startsWith(QLatin1String("ideTabRubr=")) && !cod.isEmpty()) {
            pares.insert({cod, l.mid(11)});
        }
    }
    return pares;
}

} // namespace

// The remuneration event names each item by a rubric the rubric table event declared,
// also when the item's eSocial columns hold something else (the catalogue's default code
// without the company's prefix, an identifier of another table).
TEST_F(Remuneracao, CadaRubricaDoS1200FoiDeclaradaNoS1010)
{
    dezembro();
    exec(QStringLiteral("UPDATE TABREMDESC SET ES1010_14 = CODIGO, ES1010_15 = 'GA0001' WHERE CODIGO IN ('110', '501')"));
    exec(QStringLiteral("UPDATE TABREMDESC SET ES1010_16 = '2026-01', ES1010_20 = '1000', ES1010_21 = '1', "
                        "ES1010_22 = '11', ES1010_23 = '11', ES1010_24 = '11'"));
    ClientDataSet &rde = *dados->CDS_TabRde;
    rde.close();
    rde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE ATIVO <> 'N'"));
    rde.open();
    // one rubric per event: each pending item in its own file
    QSet<QPair<QString, QString>> declaradas;
    rde.setFilter(QStringLiteral("SIT_ES = '0'"));
    rde.setFiltered(true);
    for (rde.first(); !rde.eof(); rde.next()) {
        ASSERT_TRUE(esocial->Arquivo.abre(troca.pasta(), QStringLiteral("S1010")));
        ASSERT_TRUE(esocial->GeraS1010(rde));
        ASSERT_TRUE(esocial->Arquivo.fecha());
        declaradas += rubricasEscritas(troca.le(QStringLiteral("S1010.INI")), QStringLiteral("ideRubrica"));
    }

    LoteS1200 l = lote();
    ASSERT_EQ(l.envia50(linhas(QStringLiteral("122026")), QStringLiteral("122026")).enviados, 1)
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    const auto usadas = rubricasEscritas(ultimoEvento, QStringLiteral("itensRemun"));
    EXPECT_EQ(usadas.size(), 5);  // 101, 109, 110, 125, 501
    for (const auto &p : usadas)
        EXPECT_TRUE(declaradas.contains(p)) << "codRubr=" << p.first.toStdString()
                                            << " ideTabRubr=" << p.second.toStdString() << " not declared";
}

// In December and in the 13th salary the batch reads each block's first-instalment runs with
// its other rows and the catalogue item the period adds once: every employee's event carries
// the advance of his own run (none without one), and no employee's turn reads the database
// for them.
TEST_F(Remuneracao, LoteDeDezembroEDoDecimoLeAdiantamentoECatalogoUmaVezPorBloco)
{
    for (int m = 1; m <= 50; ++m) {
        funcionario(m, QStringLiteral("FUNCIONÁRIO %1").arg(m));
        folha(m, QStringLiteral("122026"));
        item(m, QStringLiteral("122026"), "101", "30", "1800");
        item(m, QStringLiteral("122026"), "501", "9", "140");
        if (m % 2 == 0)
            exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (?, 1, '142026', ?)"),
                 {m, 900 + m});
        folha(m, QStringLiteral("132026"));
        item(m, QStringLiteral("132026"), "501", "2", "80");
        // the 13th salary's gross; none for the odd ones (their item "107" would be 0,00)
        if (m % 2 == 0)
            exec(QStringLiteral("UPDATE FOLGERAL SET BRUTO = ? WHERE MATFUN = ? AND MESANO = '132026'"), {1800 + m, m});
    }
    std::map<int, QByteArray> eventos;  // by employee, each exchange's event
    guardaEventos(eventos);
    for (const QString &mesAno : {QStringLiteral("122026"), QStringLiteral("132026")}) {
        SCOPED_TRACE(mesAno.toStdString());
        eventos.clear();
        exchanges = 0;
        prompter->answerConfirm(true);
        LoteS1200 l = lote();
        const QList<LinhaFolhaES> lista = linhas(mesAno);
        const long viagens = db::viagensAoBanco();
        const ResultadoLote r = l.envia50(lista, mesAno);
        ASSERT_EQ(r.enviados, 50) << r.motivo.toStdString();
        EXPECT_LE(double(db::viagensAoBanco() - viagens) / 50, 10.0);
        ASSERT_EQ(eventos.size(), 50u);
        for (const auto &[m, evento] : eventos) {
            if (mesAno == QLatin1String("132026")) {
                EXPECT_EQ(evento.count("codRubr=ZZ107"), m % 2 == 0 ? 1 : 0) << m;
                EXPECT_EQ(evento.contains("vrRubr=" + QByteArray::number(1800 + m) + ",00\r\n"), m % 2 == 0) << m;
                EXPECT_FALSE(evento.contains("=0,00\r\n")) << m;
                continue;
            }
            const QByteArray adiantamento = "codRubr=ZZ109\r\nideTabRubr=ZZ109\r\nqtdRubr=1,00\r\nfatorRubr=1,00\r\nvrRubr="
                + QByteArray::number(900 + m) + ",00\r\n";
            EXPECT_EQ(evento.contains(adiantamento), m % 2 == 0) << m;
            EXPECT_EQ(evento.count("ZZ109"), m % 2 == 0 ? 2 : 0) << m;
        }
    }
    // The block read of the runs goes through each employee's key.
    db::Connection &c = dados->TOLV.connection();
    db::LeituraAntecipada leitura(c);
    for (db::FormaAntecipada &f : formasDoS1200(1, QStringLiteral("122026")))
        leitura.registra(std::move(f));
    const QStringList blocos = leitura.comandosDoBloco();
    ASSERT_EQ(blocos.size(), 4);
    const QString plano = c.plano(blocos.last());
    EXPECT_TRUE(plano.contains(QLatin1String("Index \"PK_FOLGERAL\" Unique Scan"))) << plano.left(2000).toStdString();
    EXPECT_FALSE(plano.contains(QLatin1String("Full Scan"))) << plano.left(2000).toStdString();
}

// Which event a worker's remuneration goes in (leiaute S-1.3, REGRA_COMPATIB_REGIME_PREV):
// the servant linked to a regime of his own in S-1202, everybody else in S-1200.
TEST(EventoS1202, EventoPeloRegimeECategoria)
{
    struct Caso {
        const char *categ, *regPrev, *mesAno;
        EventoRemuneracao evento;
    } casos[] = {
        {"301", "2", "122026", EventoRemuneracao::S1202},
        {"301", "1", "122026", EventoRemuneracao::S1200},  // a servant in the general regime
        {"301", "", "122026", EventoRemuneracao::S1200},
        {"302", "2", "132026", EventoRemuneracao::S1202},
        {"314", "4", "122026", EventoRemuneracao::S1202},  // the armed forces' own system
        {"410", "2", "122026", EventoRemuneracao::S1202},
        {"308", "", "122026", EventoRemuneracao::S1202},   // always, whatever the regime
        {"305", "", "072022", EventoRemuneracao::S1200},   // the council member: from August 2022
        {"305", "", "082022", EventoRemuneracao::S1202},
        {"305", "", "132021", EventoRemuneracao::S1200},
        {"305", "", "132022", EventoRemuneracao::S1202},
        {"101", "2", "122026", EventoRemuneracao::S1200},  // an employee never goes in S-1202
        {"701", "2", "122026", EventoRemuneracao::S1200},
        {" 301 ", " 2 ", "122026", EventoRemuneracao::S1202},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(eventoDaRemuneracao(QString::fromLatin1(c.categ), QString::fromLatin1(c.regPrev),
                                      QString::fromLatin1(c.mesAno)),
                  c.evento)
            << c.categ << "/" << c.regPrev << " " << c.mesAno;
    EXPECT_EQ(nomeEventoRemuneracao(EventoRemuneracao::S1202), QStringLiteral("S-1202"));
}

namespace {

const XsdESocial &xsd()
{
    static const XsdESocial x(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return x;
}

} // namespace

// One batch of a municipality's month: the employee goes in S-1200, the statutory servant of
// the municipal regime in S-1202 (his items, no other links nor exposure degree), the one
// paid nothing in neither: he is left out and the clerk told so at the end. Each event
// through its own file and command, logged under its name, the payroll rows marked alike.
TEST_F(Remuneracao, LoteMandaCadaUmNoEventoDoSeuRegimeGolden)
{
    funcionario(1, QStringLiteral("ANA EMPREGADA"));
    folha(1, QStringLiteral("122026"));
    item(1, QStringLiteral("122026"), "101", "30", "1800");
    funcionario(2, QStringLiteral("JOSÉ SERVIDOR"), QStringLiteral("301"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_109 = '2', ES2200_110 = '2' WHERE CODIGO = 2"));
    folha(2, QStringLiteral("122026"));
    item(2, QStringLiteral("122026"), "101", "30", "4200");
    item(2, QStringLiteral("122026"), "110", "10", "300");
    item(2, QStringLiteral("122026"), "125", "0", "150.5");
    item(2, QStringLiteral("122026"), "501", "14", "588");
    item(2, QStringLiteral("122026"), "505", "1", "0.004");  // comes to 0,00: not declared
    vinculo(2, "98765432000198", "101", "1000", "75.52");    // the layout has no other links for him
    funcionario(3, QStringLiteral("CARLOS SEM PAGAMENTO"));
    folha(3, QStringLiteral("122026"));
    item(3, QStringLiteral("122026"), "505", "1", "0.004");

    std::map<QString, QByteArray> eventos;  // the file each command named
    aCadaArquivo([&](const QString &e, QByteArray ini) { eventos[e] = std::move(ini); });
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    QList<int> feitos;
    l.progresso = [&](int n) { feitos << n; };
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("122026")), QStringLiteral("122026"));
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    EXPECT_EQ(r.enviados, 2);
    EXPECT_EQ(r.semRemuneracao, QList<int>{3});
    EXPECT_EQ(feitos, (QList<int>{1, 2, 3})) << "the bar counts the one left out too";
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("1 funcionário sem nenhum item pago no período ficou fora do envio (não há "
                                         "remuneração a declarar): 00003 - CARLOS SEM PAGAMENTO.")});
    EXPECT_EQ(simulado->comandosRecebidos,
              (QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1200.ini\",3)\r\n"),
                           QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1202.ini\",3)\r\n")}));
    ASSERT_EQ(eventos.size(), 2u);
    const QByteArray rpps = eventos[QStringLiteral("S1202")];
    EXPECT_TRUE(confereGolden(QStringLiteral("S1202_rpps.INI"), rpps));
    EXPECT_EQ(nomesEscritos(rpps),
              (QStringList{"evtRmnRPPS", "Sequencial", "ideEvento", "indRetif", "nrRecibo", "indApuracao", "perApur",
                           "tpAmb", "procEmi", "verProc", "ideEmpregador", "tpInsc", "nrInsc", "ideTrabalhador",
                           "cpfTrab", "dmDev", "ideDmDev", "codCateg", "ideEstab", "remunPerApur", "matricula",
                           "itensRemun", "codRubr", "ideTabRubr", "qtdRubr", "fatorRubr", "vrRubr", "indApurIR"}));
    EXPECT_EQ(rpps.count("codRubr="), 4) << "the item of 0,00 is left out";
    EXPECT_TRUE(eventos[QStringLiteral("S1200")].contains(("cpfTrab=" + cpfDoFuncionario(1) + "\r\n").toLatin1()));
    for (const auto &[evento, ini] : eventos)
        EXPECT_EQ(xsd().valida(ini), QStringList()) << evento.toStdString();

    EXPECT_EQ(logRows(QStringLiteral("S-1200")), 1);
    EXPECT_EQ(logRows(QStringLiteral("S-1202")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MATFUN FROM ES_CONTROLE WHERE ARQUIVO = 'S-1202'")).toInt(), 2);
    EXPECT_EQ(folgeral(1, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026"));
    EXPECT_EQ(folgeral(2, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026"));
    EXPECT_EQ(folgeral(3, QStringLiteral("122026"), "IDEPG_ES"), QString());
    EXPECT_EQ(logRows(QStringLiteral("S-1200")) + logRows(QStringLiteral("S-1202")), 2) << "nothing logged for him";

    // His 13th salary: the annual apuration in the same event, valid against its schema.
    folha(2, QStringLiteral("132026"));
    item(2, QStringLiteral("132026"), "501", "14", "588");
    exec(QStringLiteral("UPDATE FOLGERAL SET BRUTO = 4200 WHERE MATFUN = 2 AND MESANO = '132026'"));
    eventos.clear();
    LoteS1200 decimo = lote();
    const QList<LinhaFolhaES> servidor = {linhas(QStringLiteral("132026")).first()};
    ASSERT_EQ(decimo.envia50(servidor, QStringLiteral("132026")).enviados, 1);
    const QByteArray anual = eventos[QStringLiteral("S1202")];
    EXPECT_TRUE(anual.contains("indApuracao=2\r\nperApur=2026\r\n")) << anual.toStdString();
    EXPECT_TRUE(anual.contains("codRubr=ZZ107\r\nideTabRubr=ZZ107\r\nqtdRubr=14,00\r\nfatorRubr=1,00\r\n"
                               "vrRubr=4200,00\r\n"))
        << anual.toStdString();
    EXPECT_EQ(xsd().valida(anual), QStringList());
}

// An item that comes to 0,00 as the event writes it is no item (vrRubr "maior que 0"): left
// out of the items the page lists and the event declares, and an employee with nothing else
// owes no remuneration event.
TEST_F(Remuneracao, ItensQueDaoZeroNaoSaoDeclaradosNemDevidos)
{
    struct Caso {
        const char *nome, *mesAno, *bruto, *adiantamento;  // adiantamento: net of the "14" run, null: none
        std::vector<std::pair<const char *, const char *>> itens;  // code, value
        const char *codigos;  // declared, in order
    };
    const Caso casos[] = {
        {"mensal com item abaixo do centavo", "112026", "0", nullptr, {{"101", "1800"}, {"505", "0.004"}}, "101"},
        {"meio centavo arredonda para cima", "112026", "0", nullptr, {{"505", "0.005"}}, "505"},
        {"dezembro com adiantamento sem líquido", "122026", "0", "0", {{"101", "1800"}}, "101"},
        {"dezembro com adiantamento", "122026", "0", "900", {{"101", "1800"}}, "101,109"},
        {"décimo sem bruto", "132026", "0", nullptr, {{"501", "80"}}, "501"},
        {"décimo com bruto abaixo do centavo", "132026", "0.004", nullptr, {{"501", "80"}}, "501"},
        {"décimo com bruto", "132026", "1800", nullptr, {{"501", "80"}}, "501,107"},
        {"nada além de zero", "112026", "0", nullptr, {{"505", "0.004"}}, ""},
        {"décimo de nada", "132026", "0", nullptr, {}, ""},
    };
    funcionario(4, QStringLiteral("DORA"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM RDEGERAL"));
        exec(QStringLiteral("DELETE FROM FOLGERAL"));
        const QString mesAno = QString::fromLatin1(c.mesAno);
        folha(4, mesAno);
        if (c.adiantamento)
            exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (4, 1, '142026', ?)"),
                 {QString::fromLatin1(c.adiantamento)});
        for (const auto &[codigo, valor] : c.itens)
            item(4, mesAno, codigo, "1", valor);
        const Currency bruto = *Currency::parse(QString::fromLatin1(c.bruto));
        const auto itens = itensRemuneracao(dados->TOLV.connection(), 1, 4, mesAno, bruto);
        QStringList codigos;
        for (const ItemRemuneracao &i : itens)
            codigos << i.codRde;
        EXPECT_EQ(codigos.join(QLatin1Char(',')), QString::fromLatin1(c.codigos));
        const bool deve = *c.codigos != '\0';
        EXPECT_EQ(deveRemuneracao(itens), deve);
        EXPECT_EQ(devemRemuneracao(dados->TOLV.connection(), 1, mesAno, {{4, bruto}}),
                  deve ? QList<int>{4} : QList<int>{});
    }
}

TEST_F(Remuneracao, LoteMarcaOReciboDeFeriasQueOPeriodoDeclara)
{
    // The calculation puts a released receipt's items in the payroll of the month its first
    // period is paid (MESPER1): that month's statement declares it, and the receipt's payment
    // quotes the statement. A receipt not released, or paid in another month, is not in it.
    struct Caso {
        int matFun;
        const char *mesPer1;
        int sitRec;
        const char *idePg;  // RECFER.IDEPG_ES after the batch
    } casos[] = {
        {3, "112026", 2, "112026"},
        {4, "112026", 0, ""},
        {5, "102026", 2, ""},
    };
    for (const Caso &c : casos) {
        funcionario(c.matFun, QStringLiteral("FUNCIONÁRIO %1").arg(c.matFun));
        folha(c.matFun, QStringLiteral("112026"));
        item(c.matFun, QStringLiteral("112026"), "101", "30", "1800");
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, DIAS01, SITREC) "
                            "VALUES (?, 1, '2026-11-03', ?, 20, ?)"),
             {c.matFun, QString::fromLatin1(c.mesPer1), c.sitRec});
    }
    prompter->answerConfirm(true);
    const ResultadoLote r = lote().envia50(linhas(QStringLiteral("112026")), QStringLiteral("112026"));
    EXPECT_EQ(r.enviados, 3);
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(IDEPG_ES, '') FROM RECFER WHERE MATFUN = ?"), {c.matFun})
                      .toString(),
                  QString::fromLatin1(c.idePg))
            << c.matFun;
}

// One remuneration event per worker (cpfTrab) and period (leiaute S-1.3): the links of one CPF
// with the company go in one event, a statement each (ideDmDev the period and the employee
// code), whichever of them the list holds; a link of the other regime goes in its own event;
// each link's payroll row quotes its statement and its history holds the event's row.
TEST_F(Remuneracao, VinculosDeUmCpfNumSoEventoUmDemonstrativoCada)
{
    funcionario(4, QStringLiteral("MARIA DOIS VINCULOS"));
    funcionario(5, QStringLiteral("MARIA DOIS VINCULOS"), QStringLiteral("103"));
    funcionario(6, QStringLiteral("MARIA DOIS VINCULOS"), QStringLiteral("301"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = ?, SEQCPF = CODIGO - 3 WHERE CODIGO IN (5, 6)"),
         {cpfDoFuncionario(4)});
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_109 = '2', ES2200_110 = '2' WHERE CODIGO = 6"));
    funcionario(7, QStringLiteral("ANA UM VINCULO"));
    for (const int cod : {4, 5, 6, 7}) {
        folha(cod, QStringLiteral("122026"));
        item(cod, QStringLiteral("122026"), "101", "30", QByteArray::number(1000 + cod).constData());
    }

    std::vector<std::pair<QString, QByteArray>> eventos;
    aCadaArquivo([&](const QString &e, QByteArray ini) { eventos.emplace_back(e, std::move(ini)); });
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    QList<LinhaFolhaES> lista = linhas(QStringLiteral("122026"));
    lista.removeFirst();  // the list starts at her second link (5): the first (4) is declared with it
    const ResultadoLote r = l.envia50(lista, QStringLiteral("122026"));
    EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
    ASSERT_EQ(eventos.size(), 3u);
    const QByteArray &dois = eventos[0].second;
    EXPECT_EQ(eventos[0].first, QStringLiteral("S1200"));
    EXPECT_EQ(dois.count("[dmDev"), 2);
    EXPECT_TRUE(dois.contains("[dmDev001]\r\nideDmDev=122026-4\r\ncodCateg=101\r\n")) << dois.toStdString();
    EXPECT_TRUE(dois.contains("[dmDev002]\r\nideDmDev=122026-5\r\ncodCateg=103\r\n")) << dois.toStdString();
    EXPECT_TRUE(dois.contains("[remunPerApur0020011]\r\nmatricula=MAT0005\r\n"));
    EXPECT_TRUE(dois.contains("vrRubr=1005,00\r\n"));
    EXPECT_TRUE(dois.contains("vrRubr=1004,00\r\n"));
    EXPECT_EQ(eventos[1].first, QStringLiteral("S1202"));
    EXPECT_TRUE(eventos[1].second.contains("[dmDev001]\r\nideDmDev=122026\r\n")) << "alone in his event";
    EXPECT_FALSE(eventos[1].second.contains("[dmDev002]"));
    EXPECT_EQ(eventos[2].first, QStringLiteral("S1200"));
    EXPECT_TRUE(eventos[2].second.contains("ideDmDev=122026\r\n"));
    for (const auto &[evento, ini] : eventos)
        EXPECT_EQ(xsd().valida(ini), QStringList()) << evento.toStdString();

    EXPECT_EQ(folgeral(4, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026-4"));
    EXPECT_EQ(folgeral(5, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026-5"));
    EXPECT_EQ(folgeral(6, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026"));
    EXPECT_EQ(folgeral(7, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026"));
    const auto log = exec(QStringLiteral("SELECT MATFUN, ARQUIVO, PROTOCOLO FROM ES_CONTROLE ORDER BY MATFUN"));
    ASSERT_EQ(log.rows.size(), 4u);
    EXPECT_EQ(log.rows[0][0].toInt(), 4);
    EXPECT_EQ(log.rows[0][2].toString(), log.rows[1][2].toString()) << "the event's row under both links";
    EXPECT_NE(log.rows[2][2].toString(), log.rows[1][2].toString());

    // Sent again from the first link: still one event for both.
    eventos.clear();
    exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
    prompter->answerConfirm(true);
    LoteS1200 outra = lote();
    ASSERT_FALSE(outra.envia50(linhas(QStringLiteral("122026")), QStringLiteral("122026")).interrompido);
    EXPECT_EQ(eventos.size(), 3u);
}

// A worker whose other link is still to release in the period (calculated, or waiting for
// its taxes) is not sent: his event would leave that link out and its own later would be a
// second event of the period. The batch stops at him naming the link; once it is released,
// one event goes for both.
TEST_F(Remuneracao, VinculoAindaSemLiberarEsperaPeloOutro)
{
    funcionario(4, QStringLiteral("MARIA DOIS VINCULOS"));
    funcionario(5, QStringLiteral("MARIA DOIS VINCULOS"));
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = ?, SEQCPF = 2 WHERE CODIGO = 5"), {cpfDoFuncionario(4)});
    folha(4, QStringLiteral("122026"));
    item(4, QStringLiteral("122026"), "101", "30", "1004");
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (5, 1, '122026', 0)"));
    prompter->answerConfirm(true);
    LoteS1200 l = lote();
    const ResultadoLote r = l.envia50(linhas(QStringLiteral("122026")), QStringLiteral("122026"));
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.motivo, QStringLiteral("Envio do S-1200 interrompido no funcionário 4 - MARIA DOIS VINCULOS: o outro "
                                       "vínculo dele do mesmo CPF, 5 - MARIA DOIS VINCULOS, ainda não foi liberado "
                                       "neste período: libere-o antes, para que os dois vão num só S-1200 (o eSocial "
                                       "recebe um só por trabalhador e período). 0 funcionários enviados antes dele."));
    EXPECT_EQ(logRows(QStringLiteral("S-1200")), 0);

    // released: both in one event
    exec(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = 5"));
    folha(5, QStringLiteral("122026"));
    item(5, QStringLiteral("122026"), "101", "30", "1005");
    prompter->answerConfirm(true);
    LoteS1200 outra = lote();
    const ResultadoLote depois = outra.envia50(linhas(QStringLiteral("122026")), QStringLiteral("122026"));
    EXPECT_FALSE(depois.interrompido) << depois.motivo.toStdString();
    EXPECT_EQ(logRows(QStringLiteral("S-1200")), 2) << "one event, logged under both links";
    EXPECT_EQ(folgeral(5, QStringLiteral("122026"), "IDEPG_ES"), QStringLiteral("122026-5"));
}

// Two companies of the database with one CNPJ root are one employer for eSocial (ideEmpregador
// is the root): a worker's links in both, here under the same employee code, go in one
// S-1200, a statement each with its own company's establishment, tax allocation unit and
// rubrics, whichever company's batch sends it; a link in a company of another root stays an
// other employer (infoMV). Each company's payroll row quotes its own statement.
TEST_F(Remuneracao, VinculosDeUmCpfEmDuasEmpresasDaMesmaRaizNumSoEvento)
{
    const QString mes = QStringLiteral("122026");
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_ES, LOTTRIB_ES, EXTR110, EXTR125, TABPARAMETROS) "
                        "VALUES (2, 'FILIAL', '11222333000262', 'YY', 'LOT02', 50, 100, 1)"));
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ) VALUES (3, 'OUTRO EMPREGADOR', '98765432000198')"));
    exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, ATIVO, SIT_ES, ES1010_14, ES1010_15) "
                        "VALUES ('101', 2, 'SALÁRIO BASE', 'S', '0', 'YY101', 'TAB02')"));
    funcionario(4, QStringLiteral("MARIA DUAS EMPRESAS"));
    funcionario(7, QStringLiteral("ANA UMA EMPRESA"));
    for (const int empresa : {2, 3})
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, PIS, ES2200_152, ES2200_108, ES1200_70) "
                            "SELECT 4, ?, NOME, CPF, PIS, '103', 'MATFILIAL', '1' FROM FUNCIONARIOS WHERE CODIGO = 4 "
                            "AND EMP = 1"),
             {empresa});
    for (const int empresa : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SIT_ES, BASINSS, INSS) "
                            "VALUES (4, ?, ?, '0', 2000, 150)"),
             {empresa, mes});
    folha(7, mes);
    item(4, mes, "101", "30", "1004");
    item(7, mes, "101", "30", "1007");
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR) "
                        "VALUES (4, 2, ?, '101', 0, 30, 2004)"),
         {mes});

    std::vector<std::pair<QString, QByteArray>> eventos;
    aCadaArquivo([&](const QString &e, QByteArray ini) { eventos.emplace_back(e, std::move(ini)); });
    struct Caso {
        int empresa;
        const char *primeiro, *segundo;  // the statements in the order the sending company writes them
    } casos[] = {
        {1, "[dmDev001]\r\nideDmDev=122026-1-4\r\ncodCateg=101\r\n \r\n[ideEstabLot001001]\r\ntpInsc=1\r\n"
            "nrInsc=11222333000181\r\ncodLotacao=LOT01\r\n",
         "[dmDev002]\r\nideDmDev=122026-2-4\r\ncodCateg=103\r\n \r\n[ideEstabLot002001]\r\ntpInsc=1\r\n"
         "nrInsc=11222333000262\r\ncodLotacao=LOT02\r\n"},
        {2, "[dmDev001]\r\nideDmDev=122026-2-4\r\ncodCateg=103\r\n \r\n[ideEstabLot001001]\r\ntpInsc=1\r\n"
            "nrInsc=11222333000262\r\ncodLotacao=LOT02\r\n",
         "[dmDev002]\r\nideDmDev=122026-1-4\r\ncodCateg=101\r\n \r\n[ideEstabLot002001]\r\ntpInsc=1\r\n"
         "nrInsc=11222333000181\r\ncodLotacao=LOT01\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.empresa);
        eventos.clear();
        exec(QStringLiteral("DELETE FROM ES_CONTROLE"));
        exec(QStringLiteral("UPDATE FOLGERAL SET IDEPG_ES = NULL"));
        LoteS1200 l = lote();
        l.empresa = c.empresa;
        QList<LinhaFolhaES> lista;
        for (const LinhaFolhaES &f : linhas(mes))
            if (c.empresa == 1 || f.matFun == 4)
                lista << f;
        if (lista.size() > 1)
            prompter->answerConfirm(true);
        const ResultadoLote r = l.envia50(lista, mes);
        EXPECT_FALSE(r.interrompido) << r.motivo.toStdString();
        ASSERT_EQ(eventos.size(), c.empresa == 1 ? 2u : 1u);
        const QByteArray &maria = eventos[0].second;
        EXPECT_EQ(maria.count("[dmDev"), 2) << maria.toStdString();
        EXPECT_TRUE(maria.contains(c.primeiro)) << maria.toStdString();
        EXPECT_TRUE(maria.contains(c.segundo)) << maria.toStdString();
        // each statement's items under its own company's rubrics
        EXPECT_TRUE(maria.contains("codRubr=ZZ101\r\nideTabRubr=ZZ101\r\nqtdRubr=30,00\r\nfatorRubr=1,00\r\n"
                                   "vrRubr=1004,00\r\n"));
        EXPECT_TRUE(maria.contains("codRubr=YY101\r\nideTabRubr=YY101\r\nqtdRubr=30,00\r\nfatorRubr=1,00\r\n"
                                   "vrRubr=2004,00\r\n"));
        // the other root's link: another employer, declared in infoMV only
        EXPECT_EQ(maria.count("[remunOutrEmpr"), 1);
        EXPECT_TRUE(maria.contains("nrInsc=98765432000198\r\n"));
        EXPECT_EQ(xsd().valida(maria), QStringList()) << xsd().xml(maria).toStdString();
        if (c.empresa == 1) {
            EXPECT_TRUE(eventos[1].second.contains("[dmDev001]\r\nideDmDev=122026\r\n")) << "Ana alone in hers";
        }
        const auto marca = exec(QStringLiteral("SELECT EMPRESA, IDEPG_ES FROM FOLGERAL WHERE MATFUN = 4 "
                                               "ORDER BY EMPRESA"));
        ASSERT_EQ(marca.rows.size(), 3u);
        EXPECT_EQ(marca.rows[0][1].toString(), QStringLiteral("122026-1-4"));
        EXPECT_EQ(marca.rows[1][1].toString(), QStringLiteral("122026-2-4"));
        EXPECT_TRUE(marca.rows[2][1].isNull()) << "another employer's row is not his to mark";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ES_CONTROLE WHERE MATFUN = 4")).toInt(), 1)
            << "one log row for the code both links share";
    }

    // A link of the root's other company still to release holds the worker back, naming it
    // with its company.
    exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (4, 2, ?, 0)"), {mes});
    const ResultadoLote r = lote().envia50({linhas(mes).first()}, mes);
    EXPECT_TRUE(r.interrompido);
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("4 - MARIA DUAS EMPRESAS (empresa 2), ainda não foi liberado")))
        << r.motivo.toStdString();
}
