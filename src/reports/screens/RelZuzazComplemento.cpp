#include "RelZuzazComplemento.h"

#include "ImpressaoRelatorio.h"
#include "PrintComparacoes.h"
#include "PrintCCheque.h"
#include "PrintListasValores.h"
#include "RelZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/DMDados2.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Manutencao.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBands.h"
#include "platform/report/ReportElements.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "reports/ContraCheque.h"
#include "reports/DMRelatorios.h"
#include "reports/LiberacaoCalculos.h"
#include "reports/PagamentoFolha.h"
#include "reports/RegrasRelZuzaz.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

bool comLinha(const ClientDataSet *cds)
{
    return cds && cds->active() && !cds->isEmpty();
}

// " Ref. ao Mês..: " + month name + "/" + year of a month.
QString referencia(const QString &mesAno)
{
    const QString nome = DMDados ? DMDados->DescricaoMes(mesAno.left(2).toInt()).trimmed() : mesAno.left(2);
    return QString::fromUtf8(" Ref. ao Mês..: ") + nome + QLatin1Char('/') + mesAno.mid(2, 4);
}

// The layout of a tab page, made when the page has none yet.
QVBoxLayout *layoutDe(QWidget *pagina)
{
    if (auto *l = qobject_cast<QVBoxLayout *>(pagina->layout()))
        return l;
    if (pagina->layout()) {
        auto *envolve = new QVBoxLayout;
        static_cast<QBoxLayout *>(pagina->layout())->addLayout(envolve);
        return envolve;
    }
    return new QVBoxLayout(pagina);
}

} // namespace

ComplementoRelZuzaz::ComplementoRelZuzaz(TFR_RelZuzaz &centro)
    : QObject(&centro)
    , m_centro(centro)
{
    setObjectName(QStringLiteral("ComplementoRelZuzaz"));

    // --- "Complemento": the items of the current row and the summary ---
    DBGrid22 = new DBGrid(DMRelat ? DMRelat->DS_RdeComp : nullptr, centro.COMP);
    DBGrid22->setObjectName(QStringLiteral("DBGrid22"));
    DBGrid22->addColumn(QStringLiteral("CODRDE"), QString::fromUtf8("Código"), 50);
    DBGrid22->addColumn(QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição"), 240);
    DBGrid22->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 60);
    DBGrid22->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    DBGrid22->setMaximumHeight(170);
    if (auto *pagina = qobject_cast<QBoxLayout *>(centro.COMP->layout()))
        pagina->insertWidget(pagina->indexOf(centro.DBGrid20) + 1, DBGrid22);
    BitBtn19 = botaoNomeado(centro.COMP, "BitBtn19", QStringLiteral("Contra Cheque"));
    for (QBoxLayout *linha : centro.COMP->findChildren<QBoxLayout *>()) {
        const int i = linha->indexOf(centro.BitBtn14);
        if (i >= 0) {
            linha->insertWidget(i + 1, BitBtn19);
            break;
        }
    }
    // a title click searches the complementary rows themselves
    centro.DBGrid20->setColumnSearch(true);

    // --- "Pedir Liberação" ---
    QWidget *lib = centro.ConfPag;
    DBGrid23 = new DBGrid(Dados2 ? new DataSource(Dados2->FLCompara_CDS, this) : nullptr, lib);
    DBGrid23->setObjectName(QStringLiteral("DBGrid23"));
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"MATFUN", "Mat", 60},         {"CODSET", "Setor", 90},       {"FUNCAO", "Função", 70},
                   {"VL_ANT", "Vl Anterior", 110}, {"VL_ATU", "Vl Atual", 110},  {"DIFERENCA", "Diferença", 110},
                   {"STATUS", "Situação", 60}};
    for (const auto &c : colunas)
        DBGrid23->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    EdtPDF = new QLineEdit(PastaPdfPadrao, lib);
    EdtPDF->setObjectName(QStringLiteral("EdtPDF"));
    BitBtn25 = botaoNomeado(lib, "BitBtn25", QStringLiteral("Salvar PDF"));
    BitBtn34 = botaoNomeado(lib, "BitBtn34", QStringLiteral("Enviar Email"));
    auto *linhaPdf = new QHBoxLayout;
    linhaPdf->addWidget(new QLabel(QStringLiteral("Pasta"), lib));
    linhaPdf->addWidget(EdtPDF, 1);
    linhaPdf->addWidget(BitBtn25);
    linhaPdf->addWidget(BitBtn34);
    QVBoxLayout *libLayout = layoutDe(lib);
    libLayout->addWidget(DBGrid23, 1);
    libLayout->addLayout(linhaPdf);

    auto liga = [this](QPushButton *b, auto handler) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    liga(BitBtn19, &ComplementoRelZuzaz::BitBtn19Click);
    liga(BitBtn25, &ComplementoRelZuzaz::BitBtn25Click);
    liga(BitBtn34, &ComplementoRelZuzaz::BitBtn34Click);
    connect(centro.PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (m_centro.PageControl1->currentWidget() == m_centro.ConfPag)
            guarded([this] { PedirLiberacao(); });
        // the items grid follows the complementary rows the centre has just opened
        if (m_centro.PageControl1->currentWidget() == m_centro.COMP && DMRelat)
            guarded([] {
                DMRelat->CDS_RdeComp->close();
                if (DMRelat->CDS_ZuzazComp->active()) {
                    DMRelat->CDS_RdeComp->open();
                    DMRelat->CDS_ZuzazComp->first();
                }
            });
    });
}

ComplementoRelZuzaz::~ComplementoRelZuzaz() = default;

void ComplementoRelZuzaz::BitBtn19Click()
{
    if (!DMRelat || !DMDados || !comLinha(DMRelat->CDS_ZuzazComp))
        return;
    ClientDataSet &comp = *DMRelat->CDS_ZuzazComp;
    // the employee of the row the clerk sees on this tab
    MatFunComp = comp.fieldByName(QStringLiteral("MATFUN")).asInteger();
    const bool funcionario = m_centro.FiltroComp->itemIndex() == 1;
    auto devolve = [&comp] {
        comp.setFiltered(false);
        comp.setFilter(QString());
        comp.locate(QStringLiteral("MATFUN"), {MatFunComp});
    };
    try {
        if (SelecionaContraChequesComplementares(comp, funcionario, MatFunComp) > 0) {
            TFR_PrintCChequeC form(*DMRelat, *DMDados, &m_centro);
            form.RLLabel3->setCaption(ReferenciaComplementar(m_centro.referenciaMes()));
            VisualizaRelatorio(*form.RLReport1, DMDados->TOLV.connection());
        }
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void ComplementoRelZuzaz::PedirLiberacao()
{
    if (Dados2)
        AbrePedidoLiberacao(*Dados2->FLCompara_CDS, MesDoCentro(), sessao().CodEmpresa);
}

QString ComplementoRelZuzaz::BitBtn25Click()
{
    if (!DMDados)
        return {};
    const QString mesAno = MesDoCentro();
    const QString arquivo = ArquivoComparacao(EdtPDF->text().trimmed(), mesAno);
    const QString local = paths::mapPath(arquivo);
    QDir().mkpath(QFileInfo(local).absolutePath());

    m_comparacao.reset();
    m_lista = std::make_unique<ClientDataSet>(QStringLiteral("FLComparativa_CDS"));
    m_itens = std::make_unique<ClientDataSet>(QStringLiteral("DIFRDE_CDS"));
    MontaComparacaoLiberacao(DMDados->TOLV.connection(), mesAno, sessao().CodEmpresa, sessao().NumTabSalarios,
                             *m_lista, *m_itens);
    m_itens->setMasterSource(m_lista.get(), QStringLiteral("MATFUN"), QStringLiteral("MATFUN"));
    m_lista->first();
    m_comparacao = std::make_unique<TFR_PrintComparacao>(FormaComparacao::FolCompara, m_lista.get(), m_itens.get(),
                                                         DMDados->CDS_Empresa);
    m_comparacao->Referencia->setCaption(referencia(mesAno) + QStringLiteral(" Com - ")
                                         + MesAnteriorComparacao(mesAno));
    GravaRelatorio(*m_comparacao->RLReport1, DMDados->TOLV.connection(), local);
    return local;
}

void ComplementoRelZuzaz::BitBtn34Click()
{
    if (!FuncCalc_DM)
        return;
    QString destinatario;
    ClientDataSet &par = *FuncCalc_DM->ParSis_CDS;
    if (!par.active())
        par.open();
    if (par.locate(QStringLiteral("PAR_ID"), {QStringLiteral("EMAIL_LIB")}))
        destinatario = par.fieldByName(QStringLiteral("PAR_VLTEXTO")).asString().trimmed();
    if (destinatario.isEmpty()) {
        ShowMessage(TextoSemDestinatarioLiberacao);
        return;
    }
    FuncCalc_DM->EnviaEmailMonitor(destinatario, AssuntoPedidoLiberacao, TextoPedidoLiberacao,
                                   paths::mapPath(ArquivoComparacao(EdtPDF->text().trimmed(), MesDoCentro())));
}

} // namespace zuzaz
