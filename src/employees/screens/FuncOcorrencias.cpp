#include "FuncOcorrencias.h"

#include "FuncPaginas.h"
#include "Funcionarios.h"
#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "employees/RegrasOcorrencias.h"
#include "payroll/DiasAfastamento.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "statutory/DadosSIGA.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

using paginas::funcionarioAtual;
using paginas::editando;
using paginas::edit;
using paginas::data;

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet &ocorrencias()
{
    return *DMDados->CDS_Ocorrencias;
}

Field &campo(const char *nome)
{
    return ocorrencias().fieldByName(QString::fromLatin1(nome));
}

void releFuncionario()
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active())
        return;
    const int codigo = funcionarioAtual();
    func.refresh();
    func.locate(QStringLiteral("CODIGO"), {codigo});
}

QFormLayout *formulario(QGroupBox *grupo)
{
    auto *form = new QFormLayout;
    static_cast<QVBoxLayout *>(grupo->layout())->addLayout(form);
    return form;
}

} // namespace

PaginaOcorrencias::PaginaOcorrencias(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("PaginaOcorrencias"));
    monta(tela.GBManutAtestados, tela.GBInfMes, tela.GBAtoSiga);
    for (QWidget *w : std::initializer_list<QWidget *>{LCCODIGOOco, DBDATINIOco, DBDATFIMOco})
        w->installEventFilter(this);
    connect(BTBaixarOco, &QPushButton::clicked, this, [this] { guarded([&] { BTBaixarClick(); }); });
}

CadastroPadrao &PaginaOcorrencias::cadastro()
{
    return BarraOco->cadastro();
}

void PaginaOcorrencias::monta(QGroupBox *manut, QGroupBox *infMes, QGroupBox *atoSiga)
{
    DataSource *ds = DMDados ? DMDados->DS_Ocorrencias : nullptr;
    QWidget *pagina = manut->parentWidget();
    auto *lista = new QGroupBox;
    lista->setObjectName(QStringLiteral("GBOcorrencias"));
    auto *colunas = new QVBoxLayout(lista);
    static_cast<QVBoxLayout *>(pagina->layout())->insertWidget(0, lista);

    DBGridOco = new DBGrid(ds);
    DBGridOco->setObjectName(QStringLiteral("DBGridOco"));
    DBGridOco->setColumns({{QStringLiteral("DESC"), S("Descrição da Ocorrencia")},
                           {QStringLiteral("DATINI"), S("Inicio")},
                           {QStringLiteral("DATFIM"), S("Final")},
                           {QStringLiteral("STATUS"), S("Situação")}});
    DBGridOco->setMinimumHeight(120);
    colunas->addWidget(DBGridOco);

    auto *f = new QFormLayout;
    colunas->addLayout(f);
    LCCODIGOOco = new DBLookupComboBox;
    LCCODIGOOco->setObjectName(QStringLiteral("LCCODIGOOco"));
    LCCODIGOOco->setDataSource(ds);
    LCCODIGOOco->setDataField(QStringLiteral("CODIGO"));
    if (DMDados)
        LCCODIGOOco->setLookup(DMDados->DS_TabOco, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    f->addRow(S("Descrição da Ocorrencia"), LCCODIGOOco);
    DBDATINIOco = data(f, ds, "DATINI", "DBDATINIOco", S("Inicio"));
    DBDATFIMOco = data(f, ds, "DATFIM", "DBDATFIMOco", S("Final"));
    RGSTATUSOco = new DBRadioGroup(ds, QStringLiteral("STATUS"), S("Situação"));
    RGSTATUSOco->setObjectName(QStringLiteral("RGSTATUSOco"));
    RGSTATUSOco->setItems({S("Ativa"), S("Concluido")});
    RGSTATUSOco->setValues({QStringLiteral("0"), QStringLiteral("1")});
    RGSTATUSOco->setColumns(2);
    addRadioRow(f, RGSTATUSOco);
    auto *decimo = new QGroupBox(S("Inf. Para Décimo "));
    decimo->setObjectName(QStringLiteral("GBInfDecimo"));
    auto *fd = new QFormLayout(decimo);
    DBMES_DECPGOco = edit(fd, ds, "MES_DECPG", "DBMES_DECPGOco", S("Meses"));
    DBMES_DECINSSOco = edit(fd, ds, "MES_DECINSS", "DBMES_DECINSSOco", S("INSS"));
    f->addRow(decimo);

    QFormLayout *fm = formulario(infMes);
    DBDIAS_PGOco = edit(fm, ds, "DIAS_PG", "DBDIAS_PGOco", S("Salário"));
    DBDIAS_FGTSOco = edit(fm, ds, "DIAS_FGTS", "DBDIAS_FGTSOco", S("FGTS"));
    DBDIAS_PGAFTOco = edit(fm, ds, "DIAS_PGAFT", "DBDIAS_PGAFTOco", S("Afast"));

    QFormLayout *fa = formulario(atoSiga);
    LCATO_SIGAOco = new DBLookupComboBox;
    LCATO_SIGAOco->setObjectName(QStringLiteral("LCATO_SIGAOco"));
    LCATO_SIGAOco->setDataSource(ds);
    LCATO_SIGAOco->setDataField(QStringLiteral("ATO_SIGA"));
    if (Dados_SIGA)
        LCATO_SIGAOco->setLookup(Dados_SIGA->DS_TipoAto, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    fa->addRow(S("Tipo de Ato SIGA "), LCATO_SIGAOco);

    BarraOco = new MaintenanceBar(ds, manut);
    BarraOco->setObjectName(QStringLiteral("BarraOco"));
    manut->layout()->addWidget(BarraOco);
    BTNovaOco = BarraOco->BTNovo;
    BTAlterarOco = BarraOco->BTAlterar;
    BTExcluirOco = BarraOco->BTExcluir;
    BTSalvarOco = BarraOco->BTSalvar;
    BTCancelarOco = BarraOco->BTCancelar;
    BTNovaOco->setObjectName(QStringLiteral("BTNovaOco"));
    BTAlterarOco->setObjectName(QStringLiteral("BTAlterarOco"));
    BTExcluirOco->setObjectName(QStringLiteral("BTExcluirOco"));
    BTSalvarOco->setObjectName(QStringLiteral("BTSalvarOco"));
    BTCancelarOco->setObjectName(QStringLiteral("BTCancelarOco"));
    BTNovaOco->setText(S("&Nova"));
    BTAlterarOco->setText(S("Alterar"));
    BTExcluirOco->setText(S("&Excluir"));
    BTSalvarOco->setText(S("&Salvar"));
    BTCancelarOco->setText(S("&Cancelar"));
    BTBaixarOco = BarraOco->addButton(QStringLiteral("BTBaixarOco"), S("Baixar"), MaintenanceBar::Shown::WhileBrowsing);

    CadastroPadrao &c = BarraOco->cadastro();
    c.setTabela(QStringLiteral("OCORRENCIAS"));
    c.setAfter(CadastroPadrao::Novo, [this] { LCCODIGOOco->setFocus(); });
    c.setBefore(CadastroPadrao::Alterar, [] {
        DMDados->GravaLog(QStringLiteral("OCORRENCIAS"), ocorrencias(), funcionarioAtual(), 1);
        return true;
    });
    c.setBefore(CadastroPadrao::Salvar, [this] { return antesSalvar(); });
    c.setAfter(CadastroPadrao::Salvar, [this] { depoisSalvar(); });
    c.setBefore(CadastroPadrao::Excluir, [this] { return antesExcluir(); });
    c.setAfter(CadastroPadrao::Excluir, [] { releFuncionario(); });
}

void PaginaOcorrencias::liberaSituacao()
{
    RGSTATUSOco->setDataReadOnly(false);
    m_tela.GBInfMes->setVisible(true);
}

void PaginaOcorrencias::LCCODIGOExit()
{
    if (!DMDados || !ocorrencias().active())
        return;
    liberaSituacao();
    if (editando(ocorrencias()) && campo("CODIGO").asInteger() == OcorrenciaAtestado) {
        campo("STATUS").setAsInteger(1);
        m_tela.GBInfMes->setVisible(false);
        RGSTATUSOco->setDataReadOnly(true);
    }
}

void PaginaOcorrencias::DBDATINIExit()
{
    if (!DMDados || !ocorrencias().active() || !editando(ocorrencias()) || !DBDATINIOco->commit())
        return;
    const QDate fim = DataFinalSugerida(int(campo("CODIGO").asInteger()), campo("DATINI").asDate());
    if (fim.isValid())
        campo("DATFIM").setAsDate(fim);
}

bool PaginaOcorrencias::DBDATFIMExit()
{
    if (!DMDados || !ocorrencias().active())
        return true;
    if (editando(ocorrencias()))
        DBDATFIMOco->commit();
    const int codigo = int(campo("CODIGO").asInteger());
    if (const QString recusa = RecusaDataFinal(codigo, campo("DATINI").asDate(), campo("DATFIM").asDate());
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        DBDATFIMOco->setFocus();
        return false;
    }
    if (editando(ocorrencias())) {
        const QDate inicio = QDate::fromString(m_tela.PrimeiroDia, QStringLiteral("dd/MM/yyyy"));
        const QDate fim = QDate::fromString(m_tela.UltimoDia, QStringLiteral("dd/MM/yyyy"));
        DiasAfastamento(ocorrencias(), inicio, fim);
    }
    return true;
}

bool PaginaOcorrencias::antesSalvar()
{
    ClientDataSet &oco = ocorrencias();
    if (!editando(oco))
        return true;
    if (MesesDecimoExcedem(int(campo("MES_DECPG").asInteger()), int(campo("MES_DECINSS").asInteger()))) {
        ShowMessage(TextoOcoMesesDecimo);
        return false;
    }
    const auto abertas = DMDados->TOLV.connection().execute(
        QStringLiteral("select matfun from ocorrencias where status = 0 and matfun = ? and empresa = ?"),
        {funcionarioAtual(), sessao().CodEmpresa});
    if (!abertas.rows.empty() && oco.state() == DataSetState::Insert && campo("STATUS").asInteger() == 0) {
        ShowMessage(TextoOcoAtivaExiste);
        oco.cancel();
        return false;
    }
    if (campo("CODIGO").asInteger() == 0 || campo("DATINI").isNull()) {
        ShowMessage(TextoOcoInformeMotivo);
        LCCODIGOOco->setFocus();
        return false;
    }
    if (m_tela.orgaoPublico() && campo("ATO_SIGA").asString().trimmed().isEmpty()) {
        ShowMessage(TextoOcoAtoSiga);
        return false;
    }
    const bool sim = ConfirmaSimNao(S("Confirma Dados"), S("Atualização de Dados"));
    liberaSituacao();
    if (!sim)
        return false;
    campo("MATFUN").setAsInteger(funcionarioAtual());
    campo("EMPRESA").setAsInteger(sessao().CodEmpresa);
    if (!campo("DATFIM").isNull())
        campo("DIAS_AFTRAIS").setAsInteger(DiasAfastamentoRais(campo("DATINI").asDate(), campo("DATFIM").asDate()));
    return true;
}

void PaginaOcorrencias::depoisSalvar()
{
    releFuncionario();
}

bool PaginaOcorrencias::antesExcluir()
{
    ClientDataSet &oco = ocorrencias();
    if (!oco.active() || oco.isEmpty())
        return true;
    if (!PodeExcluirOcorrencia(int(campo("STATUS").asInteger()), int(campo("CODIGO").asInteger()))) {
        ShowMessage(TextoOcoNaoExclui);
        return false;
    }
    DMDados->GravaLog(QStringLiteral("OCORRENCIAS"), oco, funcionarioAtual(), 2);
    return true;
}

void PaginaOcorrencias::BTBaixarClick()
{
    if (!DMDados || !ocorrencias().active())
        return;
    if (!verificaAcesso(Operacao::Alterar, QStringLiteral("OCORRENCIAS"), &ocorrencias()))
        return;
    ClientDataSet &oco = ocorrencias();
    if (oco.isEmpty()) {
        ShowMessage(TextoOcoSemLancamento);
        return;
    }
    if (campo("STATUS").asInteger() > 0) {
        ShowMessage(TextoOcoJaBaixada);
        return;
    }
    if (!ConfirmaSimNao(S("Quer realmente baixar este lançamento ?"), S("Ocorrencias")))
        return;
    DMDados->GravaLog(QStringLiteral("OCORRENCIAS"), oco, funcionarioAtual(), 1);
    oco.edit();
    DBDATFIMOco->setFocus();
    campo("STATUS").setAsInteger(1);
}

bool PaginaOcorrencias::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == LCCODIGOOco)
            guarded([&] { LCCODIGOExit(); });
        else if (watched == DBDATINIOco)
            guarded([&] { DBDATINIExit(); });
        else if (watched == DBDATFIMOco)
            guarded([&] { DBDATFIMExit(); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zuzaz
