// The demo client's December carried through every send action of the eSocial screen, as a
// new user would: the tables, the workers' events, the leave, the month's termination (keyed
// on the terminations screen) and its payment, the remuneration and payment batches each
// consulted once answered, the vacation payment and the closing with its consult, each
// through its page's buttons, with a monitor played by the test that takes every command and
// answers it (a consult with a receipt: what eSocial accepted).
// Every event file the monitor took is checked against the official XSD of its event
// (whatever events the road writes: a new one is checked the moment it appears) and
// against the rules of the layout the schema does not see. The table of what each action
// wrote, how much of it was valid and what was refused, and why, is printed.
#include "ESocialFixture.h"
#include "MonitorTela.h"
#include "XsdESocial.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/Admissao.h"
#include "esocial/DMDados2.h"
#include "esocial/EventoS2200.h"
#include "esocial/EventoS2299.h"
#include "esocial/screens/GerarEsocial.h"
#include "esocial/screens/GerarEsocialAmbientes.h"
#include "esocial/screens/GerarEsocialCargos.h"
#include "esocial/screens/GerarEsocialEmpregador.h"
#include "esocial/screens/GerarEsocialEstabelecimentos.h"
#include "esocial/screens/GerarEsocialHorarios.h"
#include "esocial/screens/GerarEsocialLotacoes.h"
#include "esocial/screens/GerarEsocialProcessos.h"
#include "employees/screens/TelasPesquisa.h"
#include "events/screens/TelasEvents.h"
#include "payroll/screens/TelasPayroll.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "support/DezembroDemo.h"
#include "support/DesligamentoNoMes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

const XsdESocial &xsd()
{
    static const XsdESocial x(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return x;
}

// The keys of an event file with their values, in the order written ("codCateg", "101").
QList<QPair<QString, QString>> chaves(const QByteArray &ini)
{
    QList<QPair<QString, QString>> r;
    for (const QByteArray &bruta : ini.split('\n')) {
        const QString l = QString::fromLatin1(bruta).remove(QLatin1Char('\r'));
        const int igual = l.indexOf(QLatin1Char('='));
        if (!l.startsWith(QLatin1Char('[')) && igual > 0)
            r << qMakePair(l.left(igual), l.mid(igual + 1));
    }
    return r;
}

QString raiz(const QByteArray &ini)
{
    const QString l = QString::fromLatin1(ini.left(ini.indexOf('\r')));
    return l.mid(1, l.indexOf(QLatin1Char(']')) - 1);
}

// The layout's rules the schema does not see, for the demo's employer (a municipality:
// legal nature 1244, tax classification 85): what the file breaks, empty when none.
QStringList regrasDoLeiaute(const QByteArray &ini, const QString &natJurid, const QString &classTrib)
{
    QStringList quebras;
    const QString evento = raiz(ini);
    const auto kv = chaves(ini);
    auto valores = [&](const char *chave) {
        QStringList v;
        for (const auto &[k, valor] : kv)
            if (k == QLatin1String(chave))
                v << valor;
        return v;
    };
    // Table 01: S-2300 only for workers without link; S-2200 and S-2206 only for the linked.
    for (const QString &c : valores("codCateg")) {
        if (evento == QLatin1String("evtTSVInicio") && !categoriaSemVinculo(c))
            quebras << QStringLiteral("S-2300 com a categoria %1, que tem vínculo").arg(c);
        if ((evento == QLatin1String("evtAdmissao") || evento == QLatin1String("evtAltContratual"))
            && !categoriaComVinculo(c))
            quebras << QStringLiteral("%1 com a categoria %2, sem vínculo").arg(evento, c);
    }
    // acumCargo: required of a public employer in S-2200 (not at an initial load) and S-2206.
    if (administracaoPublica(natJurid)
        && ((evento == QLatin1String("evtAdmissao") && !valores("cadIni").contains(QStringLiteral("S")))
            || evento == QLatin1String("evtAltContratual"))
        && valores("acumCargo").isEmpty())
        quebras << QStringLiteral("%1 de empregador público sem acumCargo").arg(evento);
    // infoSimples of S-2299 only under the Simples classification 03.
    if (evento == QLatin1String("evtDeslig") && !simplesComSubstituicao(classTrib) && !valores("indSimples").isEmpty())
        quebras << QStringLiteral("S-2299 com infoSimples para a classificação %1").arg(classTrib);
    // An item's value is above zero (vrRubr of the remuneration, payment and termination events).
    for (const QString &v : valores("vrRubr")) {
        const auto valor = Currency::parse(QString(v).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
        if (!valor || *valor <= Currency())
            quebras << QStringLiteral("%1 com item de valor %2").arg(evento, v);
    }
    return quebras;
}

class MesInteiroDemo : public ESocialFixture {
protected:
    std::unique_ptr<TDados2> dados2;
    std::unique_ptr<TFR_GerarEsocial> tela;
    MonitorDaTela *monitorTela = nullptr;
    QTemporaryDir velmo;
    QByteArray velmoAnterior = qgetenv("VELMO_HOME");

    // One line of the table: the action, and what the prompter told the clerk during it.
    struct Linha {
        QString acao;
        QStringList mensagens;
    };
    QList<Linha> linhas;

    void SetUp() override
    {
        ESocialFixture::SetUp();
        qputenv("VELMO_HOME", velmo.path().toLocal8Bit());
        TFR_GerarEsocial::intervaloEsperaMs = 1;
        TFR_GerarEsocial::tempoMaximoEsperaMs = 20000;
        TFR_GerarEsocial::dataAlteracaoCadastral = [] { return QDate(2026, 12, 10); };
        demo();
        preparaDezembroDemo(*dados);
        ASSERT_NO_FATAL_FAILURE(desligaPedro());
        ASSERT_NO_FATAL_FAILURE(calculaELiberaDezembroDemo(*dados, *calc, prompter));
        prompter->clear();
        prompter->answerConfirm(true);
        dados2 = std::make_unique<TDados2>(*dados);
        Dados2 = dados2.get();
        tela = std::make_unique<TFR_GerarEsocial>();
        tela->FormShow();
        tela->PastaAcbr->setText(troca.pasta());
        tela->TipoEnvio->setItemIndex(0);
        tela->TipoEnvioClick();
        tela->Versao->setItemIndex(0);
        tela->VersaoClick();
        tela->Consultar->setItemIndex(1);
        monitorTela = new MonitorDaTela(troca, tela.get());
    }
    void TearDown() override
    {
        tela.reset();
        Dados2 = nullptr;
        dados2.reset();
        TFR_GerarEsocial::dataAlteracaoCadastral = [] { return QDate::currentDate(); };
        if (velmoAnterior.isEmpty())
            qunsetenv("VELMO_HOME");
        else
            qputenv("VELMO_HOME", velmoAnterior);
        ESocialFixture::TearDown();
    }
    // Runs one send action of the screen, recording its files and messages under its name.
    void acao(const QString &nome, const std::function<void()> &clica)
    {
        monitorTela->acao = nome;
        prompter->clear();
        clica();
        linhas << Linha{nome, prompter->messages()};
    }
    int escritosPor(const QString &acaoNome) const
    {
        int n = 0;
        for (const EventoEscrito &e : monitorTela->escritos)
            n += e.acao == acaoNome;
        return n;
    }
    // Each row of `d`, in order, made current before `clica` (the clerk choosing it in the grid).
    static void cadaLinha(ClientDataSet &d, const char *chave, const std::function<void()> &clica)
    {
        QList<QVariant> chaves;
        for (d.first(); !d.eof(); d.next())
            chaves << d.fieldByName(QString::fromLatin1(chave)).value();
        for (const QVariant &k : chaves) {
            d.locate(QString::fromLatin1(chave), {k});
            clica();
        }
    }
    db::Connection &con() { return dados->TOLV.connection(); }

    // The month's termination, keyed on the terminations screen before the month is
    // calculated: Pedro Henrique Alves (6) dismissed without cause on 10/12/2026 with the
    // notice indemnified; the rights of the cause confirmed, the termination calculated and
    // released. He leaves December's payroll first, as the release asks.
    void desligaPedro() { desligaNoMesPelaTela(*dados, prompter, 6, QDate(2026, 12, 10), 2); }
    // A button the clerk sees on its page, clicked.
    static void clicaVisivel(QPushButton *b)
    {
        QWidget *pagina = b;
        while (pagina->parentWidget() && !qobject_cast<QStackedWidget *>(pagina->parentWidget()))
            pagina = pagina->parentWidget();
        EXPECT_TRUE(b->isVisibleTo(pagina)) << b->objectName().toStdString() << " escondido";
        b->click();
    }
};

} // namespace

TEST_F(MesInteiroDemo, DezembroPorTodasAsAcoesDaTela)
{
    const auto empresa = con().execute(QStringLiteral("SELECT ES1000_19, ES1000_18 FROM EMPRESA WHERE CODIGO = 1"));
    const QString natJurid = empresa.rows.at(0).at(0).toString().trimmed();
    const QString classTrib = empresa.rows.at(0).at(1).toString().trimmed();

    // "Iniciais": the employer and his tables.
    acao(QStringLiteral("S-1000 Empregador"), [&] { tela->TabEmpregador->GerarS1000->click(); });
    acao(QStringLiteral("S-1005 Estabelecimentos"), [&] {
        // one establishment per click, as many clicks as the page says remain
        for (int i = 0; i < 10; ++i) {
            const int antes = monitorTela->escritos.size();
            prompter->clear();
            tela->TabEstabelecimentos->GerarS1005->click();
            if (monitorTela->escritos.size() == antes || prompter->messages().isEmpty())
                break;
        }
    });
    acao(QStringLiteral("S-1010 Tab de Rubricas"), [&] {
        ClientDataSet &rde = *dados->CDS_TabRde;
        rde.setFilter(QStringLiteral("SIT_ES = '0'"));
        rde.setFiltered(true);
        cadaLinha(rde, "CODIGO", [&] { tela->GerarRub->click(); });
    });
    acao(QStringLiteral("S-1020 Lotação Trib"), [&] {
        cadaLinha(*esocial->TabLotTrib_CDS, "CODIGO", [&] { tela->TabLotacao->GerarS1020->click(); });
    });
    acao(QStringLiteral("S-1070 Processos"), [&] {
        cadaLinha(*esocial->ES1070_CDS, "CODIGO", [&] { tela->TabProcessos->GerarS1070->click(); });
    });
    for (const auto &[nome, botao] :
         {std::pair{QStringLiteral("S-1030 Cargos"), tela->TabCargos->BTS1030},
          std::pair{QStringLiteral("S-1035 Carreiras"), tela->TabCargos->BTS1035},
          std::pair{QStringLiteral("S-1040 Funções"), tela->TabCargos->BTS1040},
          std::pair{QStringLiteral("S-1050 Horários"), tela->TabHorarios->GerarHor},
          std::pair{QStringLiteral("S-1060 Ambientes"), tela->TabAmbientes->GerarAmb}})
        acao(nome, [b = botao] { b->click(); });

    // "Não Periódicos": every employee of the company, his admission, registry and contract
    // changes and risk conditions; the start of a worker without link asked for an employee.
    tela->FiltroFunc->setItemIndex(0);
    tela->FiltroFuncClick();
    tela->MatI->setText(QStringLiteral("1"));
    tela->MatF->setText(QStringLiteral("99999"));
    tela->FiltroFun->setItemIndex(2);
    tela->FiltroFunClick();
    tela->BtFuncClick();
    ClientDataSet &funcionarios = *dados->CDS_Funcionarios;
    ASSERT_GE(funcionarios.recordCount(), 20);
    tela->RadioGroup11->setItemIndex(0);
    acao(QStringLiteral("S-2200 Admissão"), [&] { cadaLinha(funcionarios, "CODIGO", [&] { tela->BitBtn10->click(); }); });
    acao(QStringLiteral("S-2205 Alteração cadastral"),
         [&] { cadaLinha(funcionarios, "CODIGO", [&] { tela->BT2205->click(); }); });
    acao(QStringLiteral("S-2206 Alteração contratual"),
         [&] { cadaLinha(funcionarios, "CODIGO", [&] { tela->BT2206->click(); }); });
    acao(QStringLiteral("S-2240 Condições ambientais"), [&] {
        cadaLinha(funcionarios, "CODIGO", [&] { tela->BT2240->click(); });
    });
    acao(QStringLiteral("S-2300 de um empregado (101)"), [&] {
        ASSERT_TRUE(funcionarios.locate(QStringLiteral("CODIGO"), {9}));
        tela->RadioGroup11->setItemIndex(1);
        tela->BitBtn10->click();
        tela->RadioGroup11->setItemIndex(0);
    });
    acao(QStringLiteral("S-2230 Afastamentos"), [&] {
        tela->MesAft->setItemIndex(11);
        tela->AnoAft->setValue(2026);
        tela->BTexeaft->click();
        cadaLinha(*Dados2->S2230_CDS, "CODIGO", [&] { tela->BT2230->click(); });
    });
    acao(QStringLiteral("S-2299 Desligamentos"), [&] {
        tela->RadioGroup7->setItemIndex(11);
        tela->SpinEdit3->setValue(2026);
        tela->BitBtn61->click();
        ASSERT_EQ(tela->Rescisao_CDS->recordCount(), 1);
        cadaLinha(*tela->Rescisao_CDS, "CODIGO", [&] { clicaVisivel(tela->BT2299); });
    });
    acao(QStringLiteral("S-1210 Rescisão"), [&] {
        // the termination accepted (its consult follows the send): its payment is offered
        cadaLinha(*tela->Rescisao_CDS, "CODIGO", [&] { clicaVisivel(tela->BTPGR); });
    });

    // "Periódicos": the remuneration and payment batches of the month, the vacation payment.
    tela->TipoZuzaz->setItemIndex(0);
    tela->MesZuzaz->setCurrentIndex(11);
    tela->AnoZuzaz->setValue(2026);
    tela->Edit8->setText(QStringLiteral("1"));
    tela->Edit9->setText(QStringLiteral("99999"));
    tela->BitBtn28->click();
    acao(QStringLiteral("S-1200 Remuneração (lote)"), [&] {
        prompter->answerConfirm(true);  // "Confirma seleção de..: N Funcionários Para envio ?"
        tela->S1200I->click();
    });
    // "Conultar Retorno ?" is "Não": the clerk consults the batch with "Consultar" once
    // the monitor has answered it, and the accepted remuneration opens the payment.
    acao(QStringLiteral("Consulta S-1200 (lote)"), [&] {
        prompter->answerConfirm(true);  // "Confirma seleção de..: N Funcionários Para Consulta ?"
        clicaVisivel(tela->BTRet);
    });
    acao(QStringLiteral("S-1210 Pagamento (lote)"), [&] {
        prompter->answerConfirm(true);
        clicaVisivel(tela->BitBtn50);
    });
    acao(QStringLiteral("Consulta S-1210 (lote)"), [&] {
        prompter->answerConfirm(true);
        clicaVisivel(tela->BTRet);
    });
    acao(QStringLiteral("S-1210 Férias"), [&] {
        tela->MesFerias->setCurrentIndex(11);
        tela->AnoFerias->setValue(2026);
        tela->BitBtn29->click();
        cadaLinha(*tela->Ferias_CDS, "MATFUN", [&] { tela->BitBtn32->click(); });
    });

    // "Fechamento Eventos": the month's row made, its answers as they open (taken from what
    // the period holds); a clerk who clears the payments answer is refused before anything
    // is written, told which events the period holds; ticked again, the month closes.
    const auto caixa = [&](const char *campo) {
        auto *c = tela->PainelFechamento->findChild<DBCheckBox *>(QLatin1String(campo));
        EXPECT_NE(c, nullptr) << campo;
        return c;
    };
    QMap<QString, bool> respostasAoAbrir;
    acao(QStringLiteral("S-1299 Novo período"), [&] {
        tela->AnoFec->setText(QStringLiteral("2026"));
        tela->BitBtn25->click();
        clicaVisivel(tela->NovFec);
        tela->S1299_CDS->fieldByName(QStringLiteral("MESANO")).setAsString(QStringLiteral("122026"));
        for (const char *campo : {"ES1299_19", "ES1299_20", "ES1299_21", "ES1299_22", "ES1299_23", "ES1299_24"})
            if (DBCheckBox *c = caixa(campo))
                respostasAoAbrir[QLatin1String(campo)] = c->isChecked();
        clicaVisivel(tela->SalFec);
    });
    const auto responde = [&](const char *valor) {
        tela->S1299_CDS->edit();
        tela->S1299_CDS->fieldByName(QStringLiteral("ES1299_20")).setAsString(QLatin1String(valor));
    };
    acao(QStringLiteral("S-1299 sem pagamentos"), [&] {
        responde("N");
        clicaVisivel(tela->SalFec);
        clicaVisivel(tela->BTFec);
    });
    acao(QStringLiteral("S-1299 Fechamento"), [&] {
        responde("S");
        clicaVisivel(tela->SalFec);
        clicaVisivel(tela->BTFec);
    });
    acao(QStringLiteral("Consulta S-1299"), [&] { clicaVisivel(tela->ConFec); });
    acao(QStringLiteral("S-1295 Totalizadores"), [&] { tela->BTTot->click(); });

    // Every file the monitor took, whatever its event, against its schema and the rules.
    QMap<QString, int> validos;
    QMap<QString, QStringList> erros;
    for (const EventoEscrito &e : monitorTela->escritos) {
        QStringList problemas = xsd().valida(e.ini);
        problemas << regrasDoLeiaute(e.ini, natJurid, classTrib);
        if (problemas.isEmpty())
            ++validos[e.acao];
        else
            erros[e.acao] << e.arquivo + QStringLiteral(": ") + problemas.join(QStringLiteral("; "));
        EXPECT_TRUE(problemas.isEmpty()) << e.acao.toStdString() << " " << e.arquivo.toStdString() << ":\n  "
                                         << problemas.join(QStringLiteral("\n  ")).toStdString();
    }

    QString tabela = QStringLiteral("| Ação | Arquivos gravados | Válidos (XSD e regras) | Recusas (motivo) |\n"
                                    "|---|---|---|---|\n");
    for (const Linha &l : linhas) {
        QStringList motivos = l.mensagens;
        for (QString &m : motivos)
            m.replace(QLatin1Char('\n'), QLatin1Char(' '));
        motivos.removeDuplicates();
        tabela += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                      .arg(l.acao)
                      .arg(escritosPor(l.acao))
                      .arg(validos.value(l.acao))
                      .arg(motivos.join(QStringLiteral(" / ")));
    }
    std::cout << "\n" << tabela.toStdString() << std::flush;
    RecordProperty("tabela", tabela.toStdString());

    // The month goes out whole: every action wrote its files, all valid, with nothing
    // refused; the events eSocial no longer receives, the S-2300 of an employee and the
    // S-2240 of the employees without exposure to a risk are refused saying why.
    const auto mensagensDe = [&](const QString &acao) {
        QStringList m;
        for (const Linha &l : linhas)
            if (l.acao == acao)
                m << l.mensagens;
        return m;
    };
    for (const char *inteira :
         {"S-1000 Empregador", "S-1005 Estabelecimentos", "S-1010 Tab de Rubricas", "S-1020 Lotação Trib",
          "S-1070 Processos", "S-2200 Admissão", "S-2205 Alteração cadastral", "S-2206 Alteração contratual",
          "S-2230 Afastamentos", "S-2299 Desligamentos", "S-1210 Rescisão", "S-1200 Remuneração (lote)",
          "S-1210 Pagamento (lote)", "S-1299 Fechamento"}) {
        SCOPED_TRACE(inteira);
        const QString nome = QString::fromUtf8(inteira);
        EXPECT_GT(escritosPor(nome), 0);
        EXPECT_EQ(validos.value(nome), escritosPor(nome));
        EXPECT_TRUE(mensagensDe(nome).isEmpty()) << mensagensDe(nome).join(QLatin1Char('|')).toStdString();
    }
    for (const char *consulta : {"Consulta S-1200 (lote)", "Consulta S-1210 (lote)", "Consulta S-1299"})
        EXPECT_TRUE(mensagensDe(QString::fromUtf8(consulta)).isEmpty())
            << consulta << ": " << mensagensDe(QString::fromUtf8(consulta)).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(escritosPor(QStringLiteral("S-2200 Admissão")), funcionarios.recordCount());
    EXPECT_EQ(escritosPor(QStringLiteral("S-1299 Fechamento")), 1);

    // The closing's answers open as the period holds them (leiaute S-1.3, S-1299 infoFech:
    // "S" exactly when the period has the event): December has its remuneration (S-1200,
    // and the termination's S-2299) and its payments (S-1210) accepted, nothing else.
    const auto temAceito = [&](const char *eventos) {
        return con().execute(QStringLiteral("select count(*) from ES_CONTROLE where MESANO = '122026' and ARQUIVO in (%1) "
                                            "and coalesce(RECIBO, '') <> ''")
                                 .arg(QLatin1String(eventos)))
                   .rows.at(0)
                   .at(0)
                   .toInt()
            > 0;
    };
    ASSERT_TRUE(temAceito("'S-1200', 'S-1202', 'S-2299'"));
    ASSERT_TRUE(temAceito("'S-1210'"));
    EXPECT_EQ(respostasAoAbrir,
              (QMap<QString, bool>{{QStringLiteral("ES1299_19"), true}, {QStringLiteral("ES1299_20"), true},
                                   {QStringLiteral("ES1299_21"), false}, {QStringLiteral("ES1299_22"), false},
                                   {QStringLiteral("ES1299_23"), false}, {QStringLiteral("ES1299_24"), false}}));
    QList<QPair<QString, QString>> infoFech;
    for (const EventoEscrito &e : monitorTela->escritos)
        if (e.acao == QLatin1String("S-1299 Fechamento"))
            for (const auto &[k, v] : chaves(e.ini))
                if (k.startsWith(QLatin1String("evt")))
                    infoFech << qMakePair(k, v);
    EXPECT_EQ(infoFech, (QList<QPair<QString, QString>>{{"evtRemun", "S"}, {"evtPgtos", "S"}, {"evtComProd", "N"},
                                                         {"evtContratAvNP", "N"}, {"evtInfoComplPer", "N"}}));
    // The closing without its payments: refused before a file is written, naming the events.
    EXPECT_EQ(escritosPor(QStringLiteral("S-1299 sem pagamentos")), 0);
    const QStringList recusa = mensagensDe(QStringLiteral("S-1299 sem pagamentos"));
    ASSERT_EQ(recusa.size(), 1) << recusa.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(recusa.first().startsWith(QStringLiteral("Fechamento (S-1299) de 12/2026 não enviado: as respostas não "
                                                         "conferem com os eventos do período aceitos pelo eSocial (S-1200: ")))
        << recusa.first().toStdString();
    EXPECT_TRUE(recusa.first().endsWith(QStringLiteral("\n- Pagamento de rendimentos: o período tem S-1210; marque a "
                                                       "resposta.")))
        << recusa.first().toStdString();
    // each worker paid in the month: his remuneration and his payment, once (one event for
    // the links of one CPF)
    const int pagos = con().execute(QStringLiteral("select count(distinct f.CPF) from FOLGERAL g join FUNCIONARIOS f "
                                                   "on f.CODIGO = g.MATFUN and f.EMP = g.EMPRESA where g.EMPRESA = 1 "
                                                   "and g.MESANO = '122026' and g.BRUTO > 0"))
                          .rows.at(0)
                          .at(0)
                          .toInt();
    EXPECT_EQ(escritosPor(QStringLiteral("S-1200 Remuneração (lote)")), pagos);
    EXPECT_EQ(escritosPor(QStringLiteral("S-1210 Pagamento (lote)")), pagos);
    // One S-1210 per worker and period (Manual de Orientação do eSocial, S-1210): the vacation
    // paid in December is declared by the month's S-1210, and the vacation page, once that
    // one is confirmed, writes nothing and says so.
    // Likewise one S-1200 (and one S-1202) per worker and period (leiaute S-1.3, ideTrabalhador
    // keyed by cpfTrab): the two links of one CPF are two statements of one event.
    QMap<QString, QStringList> porTrabalhador;
    for (const EventoEscrito &e : monitorTela->escritos) {
        const QString evento = raiz(e.ini);
        if (evento != QLatin1String("evtPgtos") && evento != QLatin1String("evtRemun")
            && evento != QLatin1String("evtRmnRPPS"))
            continue;
        QString cpf, perApur;
        for (const auto &[k, v] : chaves(e.ini)) {
            if (k == QLatin1String("cpfBenef") || k == QLatin1String("cpfTrab"))
                cpf = v;
            else if (k == QLatin1String("perApur"))
                perApur = v;
        }
        porTrabalhador[evento + QLatin1Char(' ') + cpf + QLatin1Char(' ') + perApur] << e.acao;
    }
    for (auto it = porTrabalhador.cbegin(); it != porTrabalhador.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << ": "
                                        << it.value().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(escritosPor(QStringLiteral("S-1210 Férias")), 0);
    EXPECT_EQ(mensagensDe(QStringLiteral("S-1210 Férias")),
              QStringList{QStringLiteral("Pagamento de férias (S-1210) do funcionário 12: já declarado no S-1210 da "
                                         "folha de 12/2026, que o eSocial confirmou; o recibo fica como pago.")});
    for (const Linha &l : linhas) {
        if (l.acao.startsWith(QLatin1String("S-103")) || l.acao.startsWith(QLatin1String("S-104"))
            || l.acao.startsWith(QLatin1String("S-105")) || l.acao.startsWith(QLatin1String("S-106"))
            || l.acao.startsWith(QLatin1String("S-1295"))) {
            EXPECT_EQ(escritosPor(l.acao), 0) << l.acao.toStdString();
            ASSERT_FALSE(l.mensagens.isEmpty()) << l.acao.toStdString();
            EXPECT_TRUE(l.mensagens.first().startsWith(QStringLiteral("O eSocial não recebe mais o evento")))
                << l.mensagens.first().toStdString();
        }
        if (l.acao.startsWith(QLatin1String("S-2300"))) {
            EXPECT_EQ(escritosPor(l.acao), 0);
            ASSERT_EQ(l.mensagens.size(), 1);
            EXPECT_TRUE(l.mensagens.first().contains(QStringLiteral("S-2200"))) << l.mensagens.first().toStdString();
        }
        if (l.acao.startsWith(QLatin1String("S-2240")))
            for (const QString &m : l.mensagens)
                EXPECT_TRUE(m.startsWith(QStringLiteral("O funcionário não tem período de exposição a riscos")))
                    << m.toStdString();
    }

    // What eSocial accepted is recorded: every payroll row of the month paid and confirmed,
    // the vacation paid with it, the termination accepted, and the month closed.
    EXPECT_EQ(con().execute(QStringLiteral("select count(*) from FOLGERAL where EMPRESA = 1 and MESANO = '122026' "
                                           "and BRUTO > 0 and coalesce(SIT_ES, '0') <> '9'"))
                  .rows.at(0)
                  .at(0)
                  .toInt(),
              0);
    EXPECT_EQ(con().execute(QStringLiteral("select IDEPG_ES, SIT_ES from RECFER where MATFUN = 12 and EMPRESA = 1"))
                  .rows.at(0)
                  .at(1)
                  .toString(),
              QStringLiteral("9"));
    EXPECT_EQ(con().execute(QStringLiteral("select SIT_ES from RESCISOES where CODIGO = 6 and EMPRESA = 1"))
                  .rows.at(0)
                  .at(0)
                  .toString(),
              QStringLiteral("3"));
    EXPECT_EQ(con().execute(QStringLiteral("select SIT_ES from S_1299 where MESANO = '122026'")).rows.at(0).at(0).toString(),
              QStringLiteral("9"));
}
