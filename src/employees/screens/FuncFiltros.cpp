/*
 * Builds the row of filters and the search box under the employee list, and turns what is chosen
 * there into the query of the shared dataset CDS_Funcionarios. There are two routes to that query:
 * situation and work unit go together through aplicaFiltros, while the search box builds a query
 * of its own that ignores both. Whichever ran last decides what the list and its count show. The
 * chosen unit outlives a search, so the next click on a filter applies it again.
 */
#include "FuncFiltros.h"

#include "Funcionarios.h"
#include "PesquisaComum.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/FiltroFuncionarios.h"
#include "employees/RegrasFuncionarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// The first item is selected here, before the constructor connects itemChosen, so building the row
// runs no query.
DBRadioGroup *grupo(const char *nome, const QString &titulo, const QStringList &itens, int colunas)
{
    auto *g = new DBRadioGroup(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    g->setItems(itens);
    g->setColumns(colunas);
    g->setItemIndex(0);
    return g;
}

} // namespace

FiltrosLista::FiltrosLista(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("FiltrosLista"));
    RGFiltro = grupo("RGFiltro", S("Filtro"), {S("Todos"), S("Ativos"), S("Desligados"), S("Afastados/Férias")}, 4);
    RGLocalTrab = grupo("RGLocalTrab", S("Local Trab"), {S("Todos"), S("Selecionar")}, 2);
    RGPesquisa = grupo("RGPesquisa", S("Pesquisar Por"), {S("Nome"), S("Código")}, 2);
    EdPesquisa = new QLineEdit;
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    auto *rotulo = new QLabel(S("Informe as Iniciais ou Código a Pesquisar"));
    rotulo->setBuddy(EdPesquisa);
    auto *busca = new QVBoxLayout;
    busca->addWidget(rotulo);
    busca->addWidget(EdPesquisa);

    auto *linha = new QHBoxLayout;
    linha->addWidget(RGFiltro);
    linha->addWidget(RGLocalTrab);
    linha->addLayout(busca, 1);
    linha->addWidget(RGPesquisa);
    // Under the list and its count.
    if (auto *pagina = qobject_cast<QBoxLayout *>(tela.LBContagem->parentWidget()->layout())) {
        // The count may sit in a row of its own within the page.
        int i = pagina->count() - 1;
        // Finds the layout position that holds the count, directly or inside a nested row, and
        // puts the filters right after it: with the count at position 2 they go in at 3. If it is
        // not found, i still points at the last item and the filters go to the end.
        for (int j = 0; j < pagina->count(); ++j) {
            QLayoutItem *item = pagina->itemAt(j);
            if (item->widget() == tela.LBContagem || (item->layout() && item->layout()->indexOf(tela.LBContagem) >= 0)) {
                i = j;
                break;
            }
        }
        pagina->insertLayout(i + 1, linha);
    }

    connect(RGFiltro, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { RGFiltroClick(); }); });
    // m_voltando is set while RGLocalTrabClick puts the choice back by code; without this check a
    // cancelled choice could open the unit screen again.
    connect(RGLocalTrab, &DBRadioGroup::itemChosen, this, [this] {
        if (!m_voltando)
            guarded([&] { RGLocalTrabClick(); });
    });
    connect(EdPesquisa, &QLineEdit::textEdited, this, [this] { guarded([&] { EdPesquisaChange(); }); });
}

void FiltrosLista::aplicaFiltros()
{
    if (!DMDados)
        return;
    ClientDataSet &lista = *DMDados->CDS_Funcionarios;
    AbreConsulta(lista, ConsultaListaFuncionarios(SituacaoLista(qMax(0, RGFiltro->itemIndex())), m_unidade,
                                                  sessao().CodEmpresa));
    m_tela.LBContagem->setText(RotuloContagem(lista.recordCount(), 5));
}

void FiltrosLista::RGFiltroClick()
{
    aplicaFiltros();
}

void FiltrosLista::RGLocalTrabClick()
{
    if (RGLocalTrab->itemIndex() != 1) {
        m_unidade.clear();
        aplicaFiltros();
        return;
    }
    // The unit is picked on the shared dataset itself: it is reopened for the session's company,
    // and after TFR_Unidades closes its current row is read as the choice.
    if (!DMDados)
        return;
    ClientDataSet &sec = *DMDados->CDS_Secretarias;
    sec.close();
    sec.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    sec.open();
    const int r = openScreen(QStringLiteral("TFR_Unidades"), &m_tela);
    if (r == 2 || sec.isEmpty()) {
        // Cancelled: the list keeps what it held, and the choice says so.
        m_voltando = true;
        RGLocalTrab->setItemIndex(m_unidade.isEmpty() ? 0 : 1);
        m_voltando = false;
        return;
    }
    m_unidade = sec.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    aplicaFiltros();
}

// Runs on each edit by the user, since textEdited is not raised by setText. RGPesquisa is read at
// that moment, and an index other than 1 counts as a search by name.
void FiltrosLista::EdPesquisaChange()
{
    if (!DMDados)
        return;
    const PesquisaPor por = RGPesquisa->itemIndex() == 1 ? PesquisaPor::Codigo : PesquisaPor::Nome;
    ClientDataSet &lista = *DMDados->CDS_Funcionarios;
    AbreConsulta(lista, ConsultaPesquisaFuncionarios(por, EdPesquisa->text(), sessao().CodEmpresa));
    m_tela.LBContagem->setText(RotuloContagem(lista.recordCount(), 5));
}

} // namespace zuzaz
