// The report centre's "Outros Relatórios" tab: a union's deductions of one pay item and the
// month's payroll-loan deductions.
#include "RelZuzaz.h"

#include "ImpressaoRelatorio.h"
#include "PrintListasValores.h"
#include "PrintResumosCalculados.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBands.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportTypes.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"
#include "reports/DMRelatorios.h"
#include "reports/RegrasRelZuzaz.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

// A null pointer, a closed dataset and an open one without rows all count as "no rows". The order
// matters: the pointer is tested first, and isEmpty() is asked of an open dataset alone, so
// callers may pass a member of a data module without checking it first.
bool comLinhas(const ClientDataSet *cds)
{
    return cds && cds->active() && !cds->isEmpty();
}

// The parent passed in owns the button. The object name is the widget's lookup key for findChild,
// so it has to stay equal to the member's name. Auto-default is switched off because inside a
// QDialog Qt would otherwise let Enter press one of these buttons while the user is in a grid or
// another field.
QPushButton *botaoOutros(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds both inner pages, then their layouts, then the connections. TabSheet2 and PageControl1
// must already exist. The data modules may be absent: the grids then get a null data source and
// the page is still built, which is why the click handlers test the modules again.
void TFR_RelZuzaz::montaOutrosRelatorios()
{
    PageControl3 = new QTabWidget(TabSheet2);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    Sindicatos = new QWidget(PageControl3);
    Sindicatos->setObjectName(QStringLiteral("Sindicatos"));
    PageControl3->addTab(Sindicatos, QStringLiteral("Sindicatos"));
    Consignados = new QWidget(PageControl3);
    Consignados->setObjectName(QStringLiteral("Consignados"));
    PageControl3->addTab(Consignados, QStringLiteral("Consignados"));
    auto *outros = new QVBoxLayout(TabSheet2);
    outros->addWidget(PageControl3);

    // "Sindicatos": the union, the pay item and the print.
    DBGrid5 = new DBGrid(DMDados ? DMDados->DS_Sindicatos : nullptr, Sindicatos);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->addColumn(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 60);
    DBGrid5->addColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 130);
    DBGrid5->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome do Sindicato"), 380);
    auto *item = new QGroupBox(QString::fromUtf8("Código a Lista"), Sindicatos);
    item->setObjectName(QStringLiteral("GroupBoxCodigo"));
    CodigoLista = new QLabel(item);
    CodigoLista->setObjectName(QStringLiteral("CodigoLista"));
    CodigoLista->setMinimumWidth(260);
    BitBtn32 = botaoOutros(item, "BitBtn32", QStringLiteral("Localizar"));
    BitBtn2 = botaoOutros(Sindicatos, "BitBtn2", QStringLiteral("Imprimir"));
    auto *itemLayout = new QHBoxLayout(item);
    itemLayout->addWidget(CodigoLista, 1);
    itemLayout->addWidget(BitBtn32);
    auto *sindBotoes = new QHBoxLayout;
    sindBotoes->addWidget(item);
    sindBotoes->addWidget(BitBtn2);
    sindBotoes->addStretch();
    auto *sindLayout = new QVBoxLayout(Sindicatos);
    sindLayout->addWidget(DBGrid5, 1);
    sindLayout->addLayout(sindBotoes);

    // "Consignados": the month's loan deductions and their list by sector or by bank.
    DBGrid6 = new DBGrid(DMRelat ? DMRelat->Consig_DS : nullptr, Consignados);
    DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    // The table keeps field, title and width together, so a new column is one more entry. Field
    // names are plain ASCII and go through fromLatin1; the titles have accents and need fromUtf8,
    // or "Funcionário" would show garbled.
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunas[] = {{"MATFUN", "Mat", 50},        {"NOME", "Nome do Funcionário", 220},
                   {"CODSET", "Setor", 80},      {"NOMESETOR", "Nome do Setor", 160},
                   {"NOMEBANCO", "Banco", 120},  {"CODRDE", "Cód", 40},
                   {"DESCRICAO", "Descrição", 160}, {"VALOR", "Valor", 90},
                   {"TOTPARC", "Parcela", 70}};
    for (const auto &c : colunas)
        DBGrid6->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // The order of the items is a contract with BitBtn31Click, which compares the index: 0 is by
    // sector, 1 is by bank. Swapping or inserting items here changes which list is printed.
    Modelo = new DBRadioGroup(QStringLiteral("Modelo"), Consignados);
    Modelo->setObjectName(QStringLiteral("Modelo"));
    Modelo->setItems({QStringLiteral("Por Setor"), QStringLiteral("Por Banco")});
    Modelo->setColumns(2);
    BitBtn21 = botaoOutros(Consignados, "BitBtn21", QStringLiteral("Executar"));
    BitBtn31 = botaoOutros(Consignados, "BitBtn31", QStringLiteral("Imprimir"));
    auto *consBotoes = new QHBoxLayout;
    consBotoes->addWidget(Modelo);
    consBotoes->addWidget(BitBtn21);
    consBotoes->addWidget(BitBtn31);
    consBotoes->addStretch();
    auto *consLayout = new QVBoxLayout(Consignados);
    consLayout->addWidget(DBGrid6, 1);
    consLayout->addLayout(consBotoes);

    // Each handler runs inside guarded(), the same wrapper the tab change below uses, so a new
    // button should be connected through this helper and not directly. With "this" as the context
    // object, Qt drops the connection when the centre is destroyed.
    auto liga = [this](QPushButton *b, void (TFR_RelZuzaz::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    liga(BitBtn32, &TFR_RelZuzaz::BitBtn32Click);
    liga(BitBtn2, &TFR_RelZuzaz::BitBtn2Click);
    liga(BitBtn21, &TFR_RelZuzaz::BitBtn21Click);
    liga(BitBtn31, &TFR_RelZuzaz::BitBtn31Click);
    // The unions are opened on the first entry to the tab rather than while the screen is built.
    // Later entries find the dataset active and leave it alone, which keeps the row the user had
    // selected.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        guarded([this] {
            // the unions of the database, for the grid to show
            if (PageControl1->currentWidget() == TabSheet2 && DMDados && !DMDados->CDS_Sindicatos->active())
                DMDados->CDS_Sindicatos->open();
        });
    });
}

// The search screen works on CDS_TabRde, and the row it leaves current is the choice. The label
// just displays that row as "code - description"; BitBtn2Click takes the code from the dataset
// again, not from this text. Cancelling leaves the previous label in place.
void TFR_RelZuzaz::BitBtn32Click()
{
    if (!DMDados || openScreen(QStringLiteral("TFR_PesqRde"), this) == mrCancel || !comLinhas(DMDados->CDS_TabRde))
        return;
    CodigoLista->setText(DMDados->CDS_TabRde->fieldByName(QStringLiteral("CODIGO")).asString().trimmed()
                         + QStringLiteral(" - ")
                         + DMDados->CDS_TabRde->fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
}

void TFR_RelZuzaz::BitBtn2Click()
{
    if (!DMDados)
        return;
    if (!comLinhas(DMDados->CDS_Sindicatos)) {
        ShowMessage(QStringLiteral("Escolha o sindicato a listar."));
        return;
    }
    // Two conditions are needed: an empty label means no item was chosen through Localizar, even
    // if CDS_TabRde happens to be open on some row, and the dataset must still have a row to read
    // the code from.
    if (CodigoLista->text().isEmpty() || !comLinhas(DMDados->CDS_TabRde)) {
        ShowMessage(QString::fromUtf8("Escolha o código a listar (Localizar)."));
        return;
    }
    const QString mes = mesDaFolha();
    ClientDataSet &sind = *DMDados->CDS_Sindicatos;
    const QString codigo = DMDados->CDS_TabRde->fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    // The form lives on the stack although it has a parent: it is destroyed at the end of this
    // method, before the centre, so the parent does not delete it a second time. The preview must
    // therefore run before the method returns.
    TFR_PrintDescSind form(&DMDados->TOLV.connection(), DMDados->CDS_Empresa, this);
    form.abre(mes, sind.fieldByName(QStringLiteral("CNPJ")).asString(), codigo);
    // The month is cut by position, two digits and then four. With "052023", left(2) gives "05"
    // and mid(2, 4) gives "2023", so the caption ends in "05/2023".
    form.RLLabel1->setCaption(QString::fromUtf8("Relatório..: ") + codigo + QStringLiteral(" - ")
                              + DMDados->CDS_TabRde->fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed()
                              + QStringLiteral("  ") + mes.left(2) + QLatin1Char('/') + mes.mid(2, 4));
    form.CNPJ->setCaption(sind.fieldByName(QStringLiteral("CNPJ")).asString().trimmed());
    form.NOME->setCaption(sind.fieldByName(QStringLiteral("NOME")).asString().trimmed());
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

void TFR_RelZuzaz::BitBtn21Click()
{
    if (!DMRelat)
        return;
    // The dataset is closed before its parameters change, so that open() runs the query with the
    // new month and company instead of keeping the old rows. With no month chosen in the centre,
    // the session's month is used.
    ClientDataSet &consig = *DMRelat->Consig_CDS;
    consig.close();
    consig.paramByName(QStringLiteral("wmes")).setAsString(MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio);
    consig.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    consig.open();
}

void TFR_RelZuzaz::BitBtn31Click()
{
    if (!DMRelat || !DMDados)
        return;
    if (DMdados1 && !DMdados1->VerificaAcesso(3, QStringLiteral("EMPRESTIMOS"), DMRelat->Emprestimo_CDS))
        return;
    ClientDataSet &consig = *DMRelat->Consig_CDS;
    // The list is loaded on demand, so printing works without pressing Executar first. Rows
    // already loaded are printed as they are, without a new query.
    if (!consig.active())
        BitBtn21Click();
    // Any index other than 1, including no choice at all, prints by sector.
    const bool porBanco = Modelo->itemIndex() == 1;
    // The sort order has to follow the report's grouping. The sector layout needs CODSET first so
    // that a sector's rows stand together; by bank the rows run by BANCO and then by name.
    consig.setIndexFieldNames(porBanco ? QStringLiteral("BANCO;NOME") : QStringLiteral("CODSET;BANCO;NOME"));
    TFR_PrintConsigMes form(&consig, DMDados->CDS_Empresa, this);
    form.RLBand5->setVisible(!porBanco);
    if (porBanco) {
        // by bank the rows are not in sector order: the sector group would break at almost
        // every row, each time on a new page with a sector total of its own
        form.RLGroup1->setDataFields(QString());
        form.RLGroup1->setPageBreaking(report::pbNone);
        form.RLBand7->setVisible(false);
    }
    // The caption takes the month from the query's parameter, because that is the month of the
    // rows on paper. If the centre's month was changed after the list was loaded, MesRelatorio
    // would name a different one; it serves just as the fallback when the parameter does not
    // exist.
    const QString mes = consig.params().findParam(QStringLiteral("wmes"))
        ? consig.paramByName(QStringLiteral("wmes")).asString()
        : MesRelatorio;
    form.RLLabel1->setCaption(QString::fromUtf8("Consignados Descontados no mês de..: ") + mes);
    VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
}

} // namespace zuzaz
