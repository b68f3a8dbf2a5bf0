// The clerk's walk on the demo client through the real widgets, each screen in its own
// modal run as the program shows it, clicks going through the window system (so a window
// left blocked by a modal that is gone cannot answer them), each leg timed:
//  - December calculated and released on "Mensal" ("Calcular Todos", then "Calcular Um" on
//    the links of one CPF, then "Liberar Todos");
//  - a vacation receipt typed, saved and listed at once, still listed after another tab
//    and after the record is opened again;
//  - "Simplificado": the re-registration opened over the hidden record and closed with
//    "Fechar": the record comes back, and once it is closed the main window answers a click;
//  - December closed into January with "Backup", "Conferido" and "Liberar Novo Mês", and
//    January calculated on "Mensal" as December was.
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
#include <QCalendarWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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

    // The walk: steps run in order, each once its condition holds. A timer checks the
    // front step's condition and sends its action through the event loop, so the timer
    // goes on ticking inside every modal run an action opens. An action that opens a
    // modal run (`abre`) lets the next step start inside that run once its condition
    // holds; after any other action the next step also waits for that action to end (a
    // long run processes events while it goes on: a step must not start in the middle).
    struct Passo {
        const char *nome;
        std::function<bool()> pronto;
        std::function<void()> faz;
        bool abreModal = false;
    };
    std::deque<Passo> passos;
    QElapsedTimer relogio;
    QStringList tempos;
    int acoesEmCurso = 0;          // step actions still on the stack
    bool anteriorTerminou = true;  // the last action that opens no modal run has ended
    bool enviado = false;          // an action sent and not started yet
    bool abandonada = false;       // a step waited too long: the walk is given up

    void SetUp() override
    {
        // The walk is the clerk's at 1366x768: on a smaller desktop the screens would not
        // show what it clicks. The suite runs it on an offscreen desktop of that size
        // (tests/app/tela-1366x768.json); ZUZAZ_PASSEIO set asks for it to run.
        const QSize desktop = QGuiApplication::primaryScreen()->availableGeometry().size();
        if (desktop.width() < 1366 || desktop.height() < 768) {
            if (!qEnvironmentVariableIsEmpty("ZUZAZ_PASSEIO"))
                FAIL() << "the walk needs a 1366x768 desktop: QT_QPA_PLATFORM=offscreen:configfile="
                          "tests/app/tela-1366x768.json";
            GTEST_SKIP() << "the desktop is smaller than 1366x768";
        }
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
        passos.push_back({nome, std::move(pronto), std::move(faz), false});
    }
    // A step that needs only the action before it to have ended.
    void passo(const char *nome, std::function<void()> faz)
    {
        passo(nome, [] { return true; }, std::move(faz));
    }
    void abre(const char *nome, std::function<bool()> pronto, std::function<void()> faz)
    {
        passos.push_back({nome, std::move(pronto), std::move(faz), true});
    }
    // Nothing on top of the main window and no action of the walk still running.
    bool livre() const { return QApplication::activeModalWidget() == nullptr && acoesEmCurso == 0; }

    // Runs the steps; a step that waits more than `limiteMs` fails the walk.
    void caminha(int limiteMs = 60000)
    {
        QEventLoop fim;
        QTimer relogioPassos;
        QElapsedTimer espera;
        espera.start();
        QObject::connect(&relogioPassos, &QTimer::timeout, [&] {
            if (abandonada) {  // every form the walk left open is closed, the innermost first
                if (QWidget *w = QApplication::activeModalWidget())
                    if (auto *d = qobject_cast<QDialog *>(w))
                        d->reject();
            }
            if (enviado)
                return;
            if (passos.empty()) {
                if (acoesEmCurso == 0)
                    fim.quit();
                return;
            }
            // an action may take longer than a wait (a calculation on a busy machine)
            if (espera.elapsed() > (anteriorTerminou ? limiteMs : 3 * limiteMs)) {
                ADD_FAILURE() << "the walk waited too long at: " << passos.front().nome
                              << (anteriorTerminou ? "" : " (the step before it did not end)");
                passos.clear();
                abandonada = true;
                return;
            }
            if (!anteriorTerminou || !passos.front().pronto())
                return;
            auto p = std::make_shared<Passo>(std::move(passos.front()));
            passos.pop_front();
            enviado = true;
            QTimer::singleShot(0, &fim, [this, p, &espera] {
                enviado = false;
                ++acoesEmCurso;
                if (!p->abreModal)
                    anteriorTerminou = false;
                p->faz();  // a modal run opened here: the next steps run inside it
                --acoesEmCurso;
                if (!p->abreModal)
                    anteriorTerminou = true;
                espera.restart();
            });
            espera.restart();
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
    // A control the clerk cannot see cannot be clicked: the walk says which.
    static void clica(QWidget *w, QPoint ponto = QPoint(-1, -1))
    {
        QWidget *janela = w->window();
        const QPoint local = ponto == QPoint(-1, -1) ? w->rect().center() : ponto;
        const QPoint naJanela = w->mapTo(janela, local);
        if (!w->isVisible() || !janela->windowHandle() || !janela->rect().contains(naJanela)) {
            if (const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR"); !pasta.isEmpty())
                janela->grab().save(QDir(pasta).filePath(QStringLiteral("falha-%1.png").arg(w->objectName())));
            ADD_FAILURE() << "not on screen to be clicked: " << w->objectName().toStdString() << " visible "
                          << w->isVisible() << " at " << naJanela.x() << "," << naJanela.y() << " in "
                          << janela->objectName().toStdString() << " " << janela->width() << "x"
                          << janela->height();
            return;
        }
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, Qt::NoModifier, naJanela);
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
    // The column of a grid under that title.
    static int coluna(DBGrid *grade, const char *titulo)
    {
        const QAbstractItemModel *m = grade->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo))
                return c;
        ADD_FAILURE() << "no column " << titulo << " in " << grade->objectName().toStdString();
        return -1;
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
    TFR_CalcZuzaz *calculo = nullptr;
    TFR_ViraMes *vira = nullptr;
    TFR_Feriados *feriados = nullptr;
    int recibosAntes = 0;
    const QString receitasSql = QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = 1 AND EMPRESA = 1");
    auto recibos = [&] { return linhas(registro->Ferias->DBGridFerias, coluna(registro->Ferias->DBGridFerias, "1º Gozo")); };
    // The new receipt's row as listed: its situation and its first period's net.
    auto oRecibo = [&] {
        DBGrid *g = registro->Ferias->DBGridFerias;
        const int i = recibos().indexOf(QStringLiteral("11/01/2027"));
        return (linhas(g, coluna(g, "Situação")).value(i).trimmed() + u' ' + linhas(g, coluna(g, "Líquido 1º")).value(i))
            .toStdString();
    };
    auto registroNoTopo = [&] {
        registro = noTopo<TFR_Funcionarios>("FR_Funcionarios");
        return registro != nullptr;
    };
    auto calculoNoTopo = [&] {
        calculo = noTopo<TFR_CalcZuzaz>("FR_CalcZuzaz");
        return calculo != nullptr;
    };
    // The rows of "Mensal" left uncalculated, as the clerk reads them: a link with no gross
    // pay.
    auto semCalculo = [&] {
        QStringList r;
        const QStringList codigos = linhas(calculo->DBGrid1, coluna(calculo->DBGrid1, "Código"));
        const QStringList bruto = linhas(calculo->DBGrid1, coluna(calculo->DBGrid1, "Vl. Bruto"));
        for (int i = 0; i < codigos.size(); ++i)
            if (bruto.value(i).isEmpty() || bruto.value(i) == QLatin1String("0,00"))
                r << codigos.value(i);
        return r.join(u' ').toStdString();
    };
    // The links of one CPF as the clerk goes on after "Calcular Todos": each one's row chosen
    // in the grid, then "Calcular Um".
    auto calculaVinculos = [&] {
        test::calculaVinculosDoCpf(*DMDados, [&](int matFun) {
            DBGrid *g = calculo->DBGrid1;
            const int i = linhas(g, coluna(g, "Código")).indexOf(QString::number(matFun));
            ASSERT_GE(i, 0) << "no row of " << matFun << " in the grid";
            const QModelIndex celula = g->model()->index(i, 0);
            g->scrollTo(celula);
            clica(g->viewport(), g->visualRect(celula).center());
            ASSERT_EQ(DMDados->CDS_FolMes->fieldByName(QStringLiteral("MATFUN")).asInteger(), matFun);
            clica(calculo->BTCalcUM);
        });
    };
    auto naAba = [&](QWidget *pagina) { return registro->PageControl1->currentWidget() == pagina; };
    auto mostraData = [](QLineEdit *caixa) { return caixa->text().remove(u'/').trimmed().size() == 8; };

    // December calculated and released on "Mensal", as the clerk starts the month.
    abre("Mensal de dezembro", [&] { return livre(); }, [&] { menu->Mensal1->trigger(); });
    passo("Calcular Todos", calculoNoTopo, [&] {
        EXPECT_TRUE(passeio->messages().isEmpty()) << passeio->messages().join(u'|').toStdString();
        clica(calculo->BTCalcTD);  // the run ends before the next step
    });
    passo("Calcular Um nos vínculos do mesmo CPF", [&] {
        EXPECT_EQ(passeio->messages(), test::mensagensDoCalcularTodosDemo());
        passeio->clear();
        calculaVinculos();
    });
    passo("Liberar Todos", [&] {
        EXPECT_EQ(passeio->messages(), test::mensagensDoCalcularUmDemo());
        passeio->clear();
        EXPECT_EQ(calculo->DBGrid1->model()->rowCount(), 19);
        EXPECT_EQ(semCalculo(), "");
        marca("dezembro calculado");
        passeio->answerConfirm(true);
        clica(calculo->BitBtn5);
    });
    passo("dezembro liberado", [&] {
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = '122026' AND EMPRESA = 1 "
                                       "AND STATUS IS DISTINCT FROM 2")),
                  0);
        marca("dezembro liberado");
        foto(calculo, "passeio-dezembro.png");
        clica(calculo->BTFec);
    });

    // The record, from the main window's button, on employee 1's vacations.
    abre("abre o cadastro", [&] { return livre(); }, [&] {
        passeio->clear();
        clica(menu->BtFunc);
    });
    passo("aba Férias", registroNoTopo, [&] {
        ASSERT_TRUE(DMDados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {1}));
        clicaAba(registro->PageControl1, registro->FERIAS);
    });
    // The receipts' own page under the list holds "Nova".
    passo("Recibos", [&] { return naAba(registro->FERIAS); }, [&] {
        recibosAntes = valor(receitasSql);
        EXPECT_EQ(recibos().size(), recibosAntes);
        marca("cadastro aberto em Férias");
        clicaAba(registro->PageControl3, registro->PageControl3->findChild<QWidget *>(QStringLiteral("TabRecibos")));
    });
    passo("Nova", [&] { return registro->Ferias->BTNovaFer->isVisible(); },
          [&] { clica(registro->Ferias->BTNovaFer); });
    passo("datas do recibo", [&] { return registro->Ferias->BTSalvarFer->isVisible(); }, [&] {
        digita(registro->Ferias->DBINIAQU, QStringLiteral("02032025"));
        digita(registro->Ferias->DBINIG01, QStringLiteral("11012027"));
    });
    passo("Salvar", [&] { return mostraData(registro->Ferias->DBFIMG01); }, [&] {
        foto(registro, "passeio-ferias-digitado.png");
        clica(registro->Ferias->BTSalvarFer);
    });
    passo("recibo listado", [&] { return registro->Ferias->BTNovaFer->isVisible(); }, [&] {
        EXPECT_TRUE(passeio->messages().isEmpty()) << passeio->messages().join(u'|').toStdString();
        EXPECT_EQ(valor(receitasSql), recibosAntes + 1);
        EXPECT_TRUE(recibos().contains(QStringLiteral("11/01/2027"))) << recibos().join(u' ').toStdString();
        EXPECT_EQ(oRecibo(), "Programada 1.359,62");  // calculated on saving
        marca("recibo salvo, calculado e listado");
        foto(registro, "passeio-ferias-salvo.png");
        clicaAba(registro->PageControl3, registro->TabRemDescRecibo);
    });
    // Released as the clerk releases a receipt before its month is calculated; the eSocial
    // monitor's answer (or its absence) is said when the release ends.
    passo("Liberar o recibo", [&] { return registro->Ferias->BTLiberar->isVisible(); }, [&] {
        foto(registro, "passeio-ferias-itens.png");
        passeio->clear();
        passeio->answerConfirm(true);  // "Quer Realmente Liberar..."
        clica(registro->Ferias->BTLiberar);
    });
    passo("recibo liberado", [&] {
        EXPECT_EQ(valor(QStringLiteral("SELECT SITREC FROM RECFER WHERE MATFUN = 1 AND EMPRESA = 1 "
                                       "AND INIG01 = '2027-01-11'")),
                  2);
        EXPECT_TRUE(passeio->messages().value(passeio->messages().size() - 1).contains(QStringLiteral("S-2230")))
            << passeio->messages().join(u'|').toStdString();
        marca("recibo liberado");
        clicaAba(registro->PageControl1, registro->IDENT);
    });
    passo("de volta a Férias", [&] { return naAba(registro->IDENT); },
          [&] { clicaAba(registro->PageControl1, registro->FERIAS); });
    passo("listado depois de outra aba", [&] { return naAba(registro->FERIAS); }, [&] {
        EXPECT_TRUE(QString::fromStdString(oRecibo()).endsWith(QStringLiteral(" 1.359,62"))) << "after another tab: "
                                                                                           << oRecibo();
    });

    // "Simplificado" and its "Fechar": the record comes back over the main window.
    abre("Simplificado", registroNoTopo, [&] {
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
    // Once the re-registration's run has ended the record is the form on top again.
    passo("o cadastro volta", [&] { return registroNoTopo() && acoesEmCurso == 1; }, [&] {
        EXPECT_EQ(QGuiApplication::modalWindow(), registro->windowHandle());
        marca("recadastramento aberto e fechado");
        clica(registro->BTFechar);
    });
    // The main window answers the clerk's click: the record opens again, its receipt listed.
    abre("a janela principal responde", [&] { return livre(); }, [&] {
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        registro = nullptr;
        clica(menu->BtFunc);
    });
    passo("cadastro reaberto", registroNoTopo, [&] {
        ASSERT_TRUE(DMDados->CDS_Funcionarios->locate(QStringLiteral("CODIGO"), {1}));
        clicaAba(registro->PageControl1, registro->FERIAS);
    });
    passo("listado no cadastro reaberto", [&] { return naAba(registro->FERIAS); }, [&] {
        EXPECT_TRUE(QString::fromStdString(oRecibo()).endsWith(QStringLiteral(" 1.359,62")))
            << "after the record is opened again: " << oRecibo();
        marca("cadastro reaberto pelo clique na janela principal");
        clica(registro->BTFechar);
    });

    // The close on its screen.
    abre("virada", [&] { return livre(); }, [&] {
        passeio->clear();
        menu->LiberarMes1->trigger();
    });
    passo(
        "Backup",
        [&] {
            vira = noTopo<TFR_ViraMes>("FR_ViraMes");
            return vira != nullptr;
        },
        [&] { clica(vira->BTBackup); });
    passo("Conferido", [&] { return vira->BTConferido->isVisible(); }, [&] {
        EXPECT_TRUE(passeio->messages().value(0).startsWith(QStringLiteral("Cópia de segurança concluída")))
            << passeio->messages().join(u'|').toStdString();
        marca("cópia de segurança");
        clica(vira->BTConferido);
    });
    passo("Liberar Novo Mês", [&] { return vira->BTLibera->isVisible(); }, [&] {
        foto(vira, "passeio-virada.png");
        passeio->answerConfirm(true);  // "Confirma virada de mês..."
        passeio->answerConfirm(true);  // the net differences, if any
        passeio->answerConfirm(true);  // other sessions, if any
        clica(vira->BTLibera);
    });
    abre("janeiro", [&] { return livre(); }, [&] {
        EXPECT_EQ(scalar(QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = 1")).toString(),
                  QStringLiteral("012027"));
        EXPECT_TRUE(passeio->messages().value(passeio->messages().size() - 1)
                        .startsWith(QStringLiteral("Mês liberado... acesse o sistema novamente")))
            << passeio->messages().join(u'|').toStdString();
        marca("virada para janeiro");
        // the next login: the company's month
        sessao().MesAno = QStringLiteral("012027");
        sessao().MesAnterior = QStringLiteral("122026");
        passeio->clear();
        menu->Mensal1->trigger();
    });
    passo("Calcular Todos em janeiro", calculoNoTopo, [&] {
        EXPECT_TRUE(passeio->messages().isEmpty()) << passeio->messages().join(u'|').toStdString();
        // the demo's parameter table ends on 31/12/2026: the clerk goes on with it
        passeio->answerConfirm(true);
        clica(calculo->BTCalcTD);
    });
    passo("Calcular Um nos vínculos do mesmo CPF em janeiro", [&] {
        ASSERT_EQ(passeio->questions().size(), 1) << passeio->questions().join(u'|').toStdString();
        EXPECT_TRUE(passeio->questions()[0].contains(QStringLiteral("não vale para o mês 01/2027")))
            << passeio->questions()[0].toStdString();
        EXPECT_EQ(passeio->messages(), test::mensagensDoCalcularTodosDemo());
        passeio->clear();
        calculaVinculos();
    });
    passo("janeiro calculado", [&] {
        EXPECT_EQ(passeio->messages(), test::mensagensDoCalcularUmDemo());
        passeio->clear();
        EXPECT_GT(calculo->DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(semCalculo(), "");
        marca("janeiro calculado");
        foto(calculo, "passeio-janeiro.png");
        clica(calculo->BTFec);
    });
    // The holidays screen shows the year the close made, its months as the clerk reads
    // them, and Escape closes it.
    abre("Feriados", [&] { return livre(); }, [&] { menu->Feriados1->trigger(); });
    passo(
        "ano 2027",
        [&] {
            feriados = noTopo<TFR_Feriados>("FR_Feriados");
            return feriados != nullptr;
        },
        [&] {
            digita(feriados->EdAno, QStringLiteral("2027"));
            clica(feriados->BTFiltrar);
        });
    passo("o calendário de 2027", [&] {
        const QStringList meses = linhas(feriados->DBGrid1);
        EXPECT_EQ(meses.size(), 12);
        EXPECT_EQ(meses.value(0), QStringLiteral("01/2027"));
        // the calendar beside the list shows the month at the cursor, of 2027
        EXPECT_EQ(feriados->MonthCalendar1->yearShown(), 2027);
        EXPECT_EQ(feriados->MonthCalendar1->monthShown(), 1);
        foto(feriados, "passeio-feriados.png");
        QTest::keyClick(feriados, Qt::Key_Escape);
    });
    passo("Escape fechou", [&] { return livre(); }, [] {});
    caminha();
    EXPECT_TRUE(passos.empty());
    std::printf("[ clerk walk ] %s\n", qPrintable(tempos.join(QStringLiteral("; "))));
}

} // namespace
