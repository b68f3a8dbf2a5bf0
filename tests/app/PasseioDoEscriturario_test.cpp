// The clerk's walk on the demo client through the real widgets, each screen in its own
// modal run as the program shows it, clicks going through the window system (so a window
// left blocked by a modal that is gone cannot answer them), each leg timed:
//  - December calculated and released on "Mensal";
//  - a vacation receipt typed, saved and listed at once, still listed after another tab
//    and after the record is opened again;
//  - "Simplificado": the re-registration opened over the hidden record and closed with
//    "Fechar": the record comes back, and once it is closed the main window answers a click;
//  - December closed into January with "Backup", "Conferido" and "Liberar Novo Mês", and
//    January calculated with "Calcular Todos" on "Mensal".
// With ZUZAZ_GRAB_DIR set, each screen is saved there as a picture at 1366x768.
#include "app/DemoCompleto.h"
#include "data/screens/Feriados.h"
#include "employees/screens/FuncFerias.h"
#include "employees/screens/Funcionarios.h"
#include "events/screens/ViraMesTela.h"
#include "payroll/screens/CalcZuzaz.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/QtPrompter.h"
#include "support/DezembroDemo.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>

using namespace zuzaz;

namespace {

// Records every text like the scripted prompter, but shows each form for real: its own
// modal run, in which the walk's next steps happen.
class PrompterDoPasseio : public test::ScriptedPrompter {
public:
    int showModal(QObject *form) override
    {
        test::ScriptedPrompter::showModal(form);  // recorded, answered as cancelled
        return m_real.showModal(form);
    }

private:
    QtPrompter m_real;
};

class PasseioDoEscriturario : public test::DemoCompleto {
protected:
    std::shared_ptr<PrompterDoPasseio> passeio = std::make_shared<PrompterDoPasseio>();
    std::shared_ptr<Prompter> anterior;
    std::unique_ptr<TFR_Menu> menu;
    std::function<void()> encerraAntes;
    QString pasta;

    // The walk: steps run in order, each once its condition holds, from a timer that also
    // ticks inside every modal run the steps open.
    struct Passo {
        const char *nome;
        std::function<bool()> pronto;
        std::function<void()> faz;
    };
    std::deque<Passo> passos;
    QElapsedTimer relogio;
    QStringList tempos;

    void SetUp() override
    {
        // A long walk (minutes on a busy machine): run when ZUZAZ_PASSEIO is set.
        if (qEnvironmentVariableIsEmpty("ZUZAZ_PASSEIO"))
            GTEST_SKIP() << "ZUZAZ_PASSEIO not set";
        monta();
        anterior = installPrompter(passeio);
        pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
        test::preparaDezembroDemo(*dados);  // the demo's December, prepared
        sessao().CadastroSimplificado = QStringLiteral("S");
        sessao().UsuCalculos = QStringLiteral("S");
        encerraAntes = TFR_ViraMes::encerraPrograma;
        TFR_ViraMes::encerraPrograma = nullptr;  // the walk goes on in the same run
        menu = std::make_unique<TFR_Menu>();
        FR_Menu = menu.get();
        menu->loginHook = [](QWidget *) { return true; };
        menu->resize(1366, 768);
        menu->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (!menu)
            return;  // skipped
        FR_Menu = nullptr;
        menu.reset();
        TFR_ViraMes::encerraPrograma = encerraAntes;
        installPrompter(anterior);
        desmonta();
    }

    void passo(const char *nome, std::function<bool()> pronto, std::function<void()> faz)
    {
        passos.push_back({nome, std::move(pronto), std::move(faz)});
    }
    void passo(const char *nome, std::function<void()> faz)
    {
        passo(nome, [] { return true; }, std::move(faz));
    }
    // Runs the steps; a step that waits more than `limiteMs` fails the walk.
    void caminha(int limiteMs = 60000)
    {
        QEventLoop fim;
        QTimer relogioPassos;
        QElapsedTimer espera;
        espera.start();
        QObject::connect(&relogioPassos, &QTimer::timeout, [&] {
            if (passos.empty()) {
                fim.quit();
                return;
            }
            if (espera.elapsed() > limiteMs) {
                ADD_FAILURE() << "the walk waited too long at: " << passos.front().nome;
                passos.clear();
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                        d->reject();
                return;
            }
            if (!passos.front().pronto())
                return;
            Passo p = std::move(passos.front());
            passos.pop_front();
            espera.restart();
            p.faz();  // may open a modal run: the next steps tick inside it
        });
        relogioPassos.start(20);
        relogio.start();
        fim.exec();
    }
    void marca(const char *trecho)
    {
        tempos << QStringLiteral("%1: %2 ms").arg(QString::fromUtf8(trecho)).arg(relogio.elapsed());
        RecordProperty(trecho, int(relogio.elapsed()));
        relogio.restart();
    }

    // The visible modal form of that object name, if it is the one on top.
    template <typename T>
    T *noTopo(const char *nome)
    {
        QWidget *w = QApplication::activeModalWidget();
        return w && w->isVisible() && w->objectName() == QLatin1String(nome) ? dynamic_cast<T *>(w) : nullptr;
    }
    // A click where the clerk clicks: through the window system, into the window on screen.
    static void clica(QWidget *w, QPoint ponto = QPoint(-1, -1))
    {
        QWidget *janela = w->window();
        const QPoint local = ponto == QPoint(-1, -1) ? w->rect().center() : ponto;
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(janela, local));
    }
    static void clicaAba(QTabWidget *abas, QWidget *pagina)
    {
        QTabBar *barra = abas->tabBar();
        clica(barra, barra->tabRect(abas->indexOf(pagina)).center());
    }
    // Typing into a box and leaving it with Tab.
    static void digita(QWidget *caixa, const QString &texto)
    {
        clica(caixa, QPoint(4, caixa->height() / 2));
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
        if (caixa->hasFocus()) {
            QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(caixa, &sai);
        }
    }
    // The rows of a grid as the clerk reads them: the text of its first column's cells.
    static QStringList linhas(DBGrid *grade, int coluna = 0)
    {
        QStringList r;
        const QAbstractItemModel *m = grade->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }
    void foto(QWidget *w, const char *nome)
    {
        if (pasta.isEmpty())
            return;
        QCoreApplication::processEvents();
        w->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
    }
    int valor(const QString &sql) { return scalar(sql).toInt(); }
};

TEST_F(PasseioDoEscriturario, ReceiptSimplifiedRecordAndTheCloseIntoJanuary)
{
    TFR_Funcionarios *registro = nullptr;
    int recibosAntes = 0;
    const QString receitasSql = QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = 1 AND EMPRESA = 1");
    auto recibos = [&] { return linhas(registro->Ferias->DBGridFerias, 2); };  // "1º Gozo"
    auto registroNoTopo = [&] {
        registro = noTopo<TFR_Funcionarios>("FR_Funcionarios");
        return registro != nullptr;
    };

    // December calculated and released on "Mensal", as the clerk starts the month.
    passo("Mensal de dezembro", [&] { menu->Mensal1->trigger(); });
    passo(
        "Calcular Todos e Liberar Todos", [&] { return noTopo<TFR_CalcZuzaz>("FR_CalcZuzaz") != nullptr; },
        [&] {
            auto *calculo = noTopo<TFR_CalcZuzaz>("FR_CalcZuzaz");
            EXPECT_TRUE(passeio->messages().isEmpty()) << passeio->messages().join(u'|').toStdString();
            clica(calculo->BTCalcTD);
            marca("dezembro calculado");
            passeio->answerConfirm(true);
            clica(calculo->BitBtn5);
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 "
                                           "AND STATUS IS DISTINCT FROM 2")),
                      0);
            marca("dezembro liberado");
            foto(calculo, "passeio-dezembro.png");
            calculo->reject();
        });

    // The record, from the main window's button, on employee 1's vacations.
    passo("abre o cadastro", [] { return QApplication::activeModalWidget() == nullptr; },
          [&] {
              passeio->clear();
              clica(menu->BtFunc);
          });
    passo("aba Férias", registroNoTopo, [&] {
        ASSERT_TRUE(DMDados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {1}));
        clicaAba(registro->PageControl1, registro->FERIAS);
        recibosAntes = valor(receitasSql);
        EXPECT_EQ(recibos().size(), recibosAntes);
        marca("cadastro aberto em Férias");
    });
    passo("novo recibo", [&] {
        PaginaFerias *f = registro->Ferias;
        clica(f->BTNovaFer);
        digita(f->DBINIAQU, QStringLiteral("02032025"));
        digita(f->DBINIG01, QStringLiteral("11012027"));
        foto(registro, "passeio-ferias-digitado.png");
        clica(f->BTSalvarFer);
    });
    passo("recibo listado", [&] {
        EXPECT_TRUE(passeio->messages().isEmpty()) << passeio->messages().join(u'|').toStdString();
        EXPECT_EQ(valor(receitasSql), recibosAntes + 1);
        EXPECT_TRUE(recibos().contains(QStringLiteral("11/01/2027"))) << recibos().join(u' ').toStdString();
        marca("recibo salvo, calculado e listado");
        foto(registro, "passeio-ferias-salvo.png");
        clicaAba(registro->PageControl1, registro->IDENT);
        clicaAba(registro->PageControl1, registro->FERIAS);
        EXPECT_TRUE(recibos().contains(QStringLiteral("11/01/2027"))) << "after another tab";
    });

    // "Simplificado" and its "Fechar": the record comes back over the main window.
    passo("Simplificado", [&] {
        ASSERT_TRUE(registro->BtSimp->isVisible());
        clica(registro->BtSimp);
    });
    passo(
        "Fechar do recadastramento", [&] { return noTopo<QDialog>("FR_Recadastro") != nullptr; },
        [&] {
            auto *recad = noTopo<QDialog>("FR_Recadastro");
            EXPECT_FALSE(registro->isVisible()) << "the record steps aside";
            foto(recad, "passeio-recadastro.png");
            clica(recad->findChild<QPushButton *>(QStringLiteral("Fecha")));
        });
    passo("o cadastro volta", registroNoTopo, [&] {
        EXPECT_TRUE(registro->isVisible());
        EXPECT_EQ(QGuiApplication::modalWindow(), registro->windowHandle());
        marca("recadastramento aberto e fechado");
        clica(registro->BTFechar);
    });
    // The main window answers the clerk's click: the record opens again, its receipt listed.
    passo("a janela principal responde", [] { return QApplication::activeModalWidget() == nullptr; },
          [&] {
              EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
              registro = nullptr;
              clica(menu->BtFunc);
          });
    passo("cadastro reaberto", registroNoTopo, [&] {
        ASSERT_TRUE(DMDados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {1}));
        clicaAba(registro->PageControl1, registro->FERIAS);
        EXPECT_TRUE(recibos().contains(QStringLiteral("11/01/2027"))) << "after the record is opened again";
        marca("cadastro reaberto pelo clique na janela principal");
        clica(registro->BTFechar);
    });

    // The close on its screen.
    passo("virada", [] { return QApplication::activeModalWidget() == nullptr; }, [&] {
        passeio->clear();
        menu->LiberarMes1->trigger();
    });
    passo(
        "Backup", [&] { return noTopo<TFR_ViraMes>("FR_ViraMes") != nullptr; },
        [&] {
            auto *vira = noTopo<TFR_ViraMes>("FR_ViraMes");
            clica(vira->BTBackup);
            EXPECT_TRUE(passeio->messages().value(0).startsWith(QStringLiteral("Cópia de segurança concluída")))
                << passeio->messages().join(u'|').toStdString();
            marca("cópia de segurança");
            clica(vira->BTConferido);
            foto(vira, "passeio-virada.png");
            passeio->answerConfirm(true);  // "Confirma virada de mês..."
            passeio->answerConfirm(true);  // the net differences, if any
            passeio->answerConfirm(true);  // other sessions, if any
            clica(vira->BTLibera);
        });
    passo("janeiro", [] { return QApplication::activeModalWidget() == nullptr; }, [&] {
        EXPECT_EQ(scalar(QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = 1")).toString(),
                  QStringLiteral("012027"));
        EXPECT_TRUE(passeio->messages().last().startsWith(QStringLiteral("Mês liberado... acesse o sistema novamente")))
            << passeio->messages().join(u'|').toStdString();
        marca("virada para janeiro");
        // the next login: the company's month
        sessao().MesAno = QStringLiteral("012027");
        sessao().MesAnterior = QStringLiteral("122026");
        passeio->clear();
        menu->Mensal1->trigger();
    });
    passo(
        "Calcular Todos", [&] { return noTopo<TFR_CalcZuzaz>("FR_CalcZuzaz") != nullptr; },
        [&] {
            auto *calculo = noTopo<TFR_CalcZuzaz>("FR_CalcZuzaz");
            EXPECT_TRUE(passeio->messages().isEmpty()) << passeio->messages().join(u'|').toStdString();
            clica(calculo->BTCalcTD);
            EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '012027' AND EMPRESA = 1 "
                                           "AND STATUS = 1")),
                      0);
            marca("janeiro calculado");
            foto(calculo, "passeio-janeiro.png");
            calculo->reject();
        });
    // The holidays screen shows the year the close made, its months as the clerk reads
    // them, and Escape closes it.
    passo("Feriados", [] { return QApplication::activeModalWidget() == nullptr; },
          [&] { menu->Feriados1->trigger(); });
    passo(
        "o calendário de 2027", [&] { return noTopo<TFR_Feriados>("FR_Feriados") != nullptr; },
        [&] {
            auto *feriados = noTopo<TFR_Feriados>("FR_Feriados");
            digita(feriados->EdAno, QStringLiteral("2027"));
            clica(feriados->BTFiltrar);
            const QStringList meses = linhas(feriados->DBGrid1);
            EXPECT_EQ(meses.size(), 12);
            EXPECT_EQ(meses.value(0), QStringLiteral("01/2027"));
            foto(feriados, "passeio-feriados.png");
            QTest::keyClick(feriados, Qt::Key_Escape);
        });
    passo("Escape fechou", [] { return QApplication::activeModalWidget() == nullptr; }, [] {});
    caminha();
    EXPECT_TRUE(passos.empty());
    std::printf("[ clerk walk ] %s\n", qPrintable(tempos.join(QStringLiteral("; "))));
}

} // namespace
