#include "FuncRelatorios.h"

#include "FuncPaginas.h"
#include "Funcionarios.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/HistoricoSalario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

namespace zuzaz {

using paginas::funcionarioAtual;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet &funcionarios()
{
    return *DMDados->CDS_Funcionarios;
}

// The employee list filtered on one employee while a form prints; its filter and the
// employee as current row come back afterwards, whatever happens.
class SoOFuncionario {
public:
    explicit SoOFuncionario(int codigo)
        : m_lista(funcionarios())
        , m_codigo(codigo)
        , m_filtro(m_lista.filter())
        , m_filtrado(m_lista.filtered())
    {
        m_lista.setFilter(QStringLiteral("CODIGO = ") + QString::number(codigo));
        m_lista.setFiltered(true);
    }
    ~SoOFuncionario()
    {
        m_lista.setFilter(m_filtro);
        m_lista.setFiltered(m_filtrado);
        m_lista.locate(QStringLiteral("CODIGO"), {m_codigo});
    }

private:
    ClientDataSet &m_lista;
    int m_codigo;
    QString m_filtro;
    bool m_filtrado;
};

} // namespace

QStringList MenusImpressao::formularios()
{
    return {QStringLiteral("TFR_PrintDecVT"),  QStringLiteral("TFR_PrintFicha"),     QStringLiteral("TFR_PrintFuncSet1"),
            QStringLiteral("TFR_PrintFuncDep"), QStringLiteral("TFR_PrintFicFuncional"), QStringLiteral("TFR_RecEntCTPS"),
            QStringLiteral("TFR_PrintMedOcup"), QStringLiteral("TFR_PrintFichaSF"),   QStringLiteral("TFR_PrintDecSF")};
}

MenusImpressao::MenusImpressao(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("MenusImpressao"));
    MenuRelatorios = new QMenu(&tela);
    MenuRelatorios->setObjectName(QStringLiteral("PopupRelatorios"));
    auto item = [this](QMenu *menu, const QString &texto, void (MenusImpressao::*h)()) {
        QAction *a = menu->addAction(texto);
        connect(a, &QAction::triggered, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    item(MenuRelatorios, S("1.1-Dados Cadastrais"), &MenusImpressao::DadosCadastrais);
    item(MenuRelatorios, S("1.2-Declaração Vale Transp"), &MenusImpressao::DeclaracaoValeTransporte);
    item(MenuRelatorios, S("1.3-Ficha Cadastral"), &MenusImpressao::FichaCadastral);
    item(MenuRelatorios, S("1.4-Por Setor"), &MenusImpressao::PorSetor);
    item(MenuRelatorios, S("1.5-Dependentes"), &MenusImpressao::Dependentes);
    item(MenuRelatorios, S("1.6-Ficha Funcional"), &MenusImpressao::FichaFuncional);
    item(MenuRelatorios, S("1.7-Recibo Entrega CTPS"), &MenusImpressao::ReciboCTPS);
    item(MenuRelatorios, S("1.8-Para Médcina Ocup"), &MenusImpressao::MedicinaOcupacional);
    MenuDependentes = new QMenu(&tela);
    MenuDependentes->setObjectName(QStringLiteral("PopupDependentes"));
    item(MenuDependentes, S("1.0-Ficha Salário Familia"), &MenusImpressao::FichaSalarioFamilia);
    item(MenuDependentes, S("1.1-Declaração IRRF"), &MenusImpressao::DeclaracaoIRRF);

    connect(tela.BTRelatorios, &QPushButton::clicked, this,
            [this] { MenuRelatorios->popup(m_tela.mapToGlobal(QPoint(730, 600))); });
    BTImprimirDep = new QPushButton(S("Imprimir"));
    BTImprimirDep->setObjectName(QStringLiteral("BTImprimirDep"));
    BTImprimirDep->setAutoDefault(false);
    for (QGroupBox *g : tela.findChildren<QGroupBox *>())
        if (g->title() == S(" Totais ")) {
            if (auto *form = qobject_cast<QFormLayout *>(g->layout()))
                form->addRow(QString(), BTImprimirDep);
            break;
        }
    connect(BTImprimirDep, &QPushButton::clicked, this,
            [this] { MenuDependentes->popup(m_tela.mapToGlobal(QPoint(750, 410))); });
}

bool MenusImpressao::imprime(const QString &nome, const QString &legenda)
{
    if (!isActionRegistered(nome)) {
        showNotAvailable(legenda, &m_tela);
        return false;
    }
    runAction(nome, &m_tela, {{QStringLiteral("MATFUN"), funcionarioAtual()}});
    return true;
}

void MenusImpressao::imprimeDoFuncionario(const QString &nome, const QString &legenda)
{
    const int codigo = funcionarioAtual();
    if (codigo <= 0)
        return;
    SoOFuncionario so(codigo);
    imprime(nome, legenda);
}

void MenusImpressao::DadosCadastrais()
{
}

void MenusImpressao::DeclaracaoValeTransporte()
{
    imprimeDoFuncionario(QStringLiteral("TFR_PrintDecVT"), S("Declaração Vale Transp"));
}

void MenusImpressao::FichaCadastral()
{
    const int codigo = funcionarioAtual();
    if (codigo <= 0)
        return;
    const Sessao &s = sessao();
    GeraHistoricoSalario(DMDados->TOLV.connection(), codigo, s.CodEmpresa);
    ClientDataSet &dep = *DMDados->CDS_Depend;
    dep.close();
    dep.paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
    dep.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    dep.open();
    {
        SoOFuncionario so(codigo);
        // The job's salary at the employee's level, as the form shows it (nothing written).
        DMDados->SalarioNivel(funcionarios().fieldByName(QStringLiteral("FUNCAO")).asString().trimmed(),
                              int(funcionarios().fieldByName(QStringLiteral("NIVSAL")).asInteger()), true);
        imprime(QStringLiteral("TFR_PrintFicha"), S("Ficha Cadastral"));
    }
    funcionarios().setIndexFieldNames(QStringLiteral("CODIGO"));
    funcionarios().locate(QStringLiteral("CODIGO"), {codigo});
}

void MenusImpressao::PorSetor()
{
    if (!DMRelat)
        return;
    const Sessao &s = sessao();
    ClientDataSet &lista = *DMRelat->CDS_FuncSetor;
    lista.close();
    lista.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    lista.paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
    lista.setIndexFieldNames(QStringLiteral("CODSEC;CODDEP;SETOR;NOME"));
    lista.open();
    imprime(QStringLiteral("TFR_PrintFuncSet1"), S("Por Setor"));
    lista.close();
}

void MenusImpressao::Dependentes()
{
    if (!DMRelat)
        return;
    ClientDataSet &lista = *DMRelat->CDS_FuncDep;
    lista.close();
    lista.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    lista.setIndexFieldNames(QStringLiteral("NOME;NOMFILHO"));
    lista.open();
    imprime(QStringLiteral("TFR_PrintFuncDep"), S("Dependentes"));
    lista.close();
}

void MenusImpressao::FichaFuncional()
{
    const int codigo = funcionarioAtual();
    if (codigo <= 0)
        return;
    GeraHistoricoSalario(DMDados->TOLV.connection(), codigo, sessao().CodEmpresa);
    imprimeDoFuncionario(QStringLiteral("TFR_PrintFicFuncional"), S("Ficha Funcional"));
}

void MenusImpressao::ReciboCTPS()
{
    imprimeDoFuncionario(QStringLiteral("TFR_RecEntCTPS"), S("Recibo Entrega CTPS"));
}

void MenusImpressao::MedicinaOcupacional()
{
    imprime(QStringLiteral("TFR_PrintMedOcup"), S("Para Médcina Ocup"));
}

void MenusImpressao::FichaSalarioFamilia()
{
    imprime(QStringLiteral("TFR_PrintFichaSF"), S("Ficha Salário Familia"));
}

void MenusImpressao::DeclaracaoIRRF()
{
    imprime(QStringLiteral("TFR_PrintDecSF"), S("Declaração IRRF"));
}

} // namespace zuzaz
