// The demo client's December carried through every send action of the eSocial screen, as a
// new user would: the tables, the workers' events, the leave, the terminations, the
// remuneration and payment batches, the vacation payment and the closing, each through its
// page's buttons, with a monitor played by the test that takes every command and answers it.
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
#include "platform/currency/Currency.h"
#include "platform/widgets/DBRadioGroup.h"
#include "support/DezembroDemo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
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
        cadaLinha(*tela->Rescisao_CDS, "CODIGO", [&] {
            if (!tela->BT2299->isHidden())
                tela->BT2299->click();
        });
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
    acao(QStringLiteral("S-1210 Pagamento (lote)"), [&] {
        prompter->answerConfirm(true);
        tela->BitBtn50->click();
    });
    acao(QStringLiteral("S-1210 Férias"), [&] {
        tela->MesFerias->setCurrentIndex(11);
        tela->AnoFerias->setValue(2026);
        tela->BitBtn29->click();
        cadaLinha(*tela->Ferias_CDS, "MATFUN", [&] { tela->BitBtn32->click(); });
    });

    // "Fechamento Eventos": the month closed.
    acao(QStringLiteral("S-1299 Fechamento"), [&] {
        tela->AnoFec->setText(QStringLiteral("2026"));
        tela->BitBtn25->click();
        tela->NovFecClick();
        tela->S1299_CDS->fieldByName(QStringLiteral("MESANO")).setAsString(QStringLiteral("122026"));
        tela->SalFecClick();
        tela->BTFec->click();
    });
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

    // The month goes out whole: each table and worker event of the demo and both batches
    // wrote their files with nothing refused; the events eSocial no longer receives, and the
    // S-2300 of an employee, are refused saying why.
    for (const char *inteira : {"S-1000 Empregador", "S-1005 Estabelecimentos", "S-1010 Tab de Rubricas",
                                "S-1020 Lotação Trib", "S-1070 Processos", "S-2200 Admissão",
                                "S-2205 Alteração cadastral", "S-2206 Alteração contratual", "S-2230 Afastamentos"}) {
        SCOPED_TRACE(inteira);
        const QString nome = QString::fromUtf8(inteira);
        EXPECT_GT(escritosPor(nome), 0);
        for (const Linha &l : linhas)
            if (l.acao == nome)
                EXPECT_TRUE(l.mensagens.isEmpty()) << l.mensagens.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(escritosPor(QStringLiteral("S-2200 Admissão")), funcionarios.recordCount());
    // The batches write the employees paid in the month (who is due and the vacation's
    // payment are settled by the batch road; the table shows what they still refuse).
    EXPECT_GT(escritosPor(QStringLiteral("S-1200 Remuneração (lote)")), 0);
    EXPECT_GT(escritosPor(QStringLiteral("S-1210 Pagamento (lote)")), 0);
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
    }
}
