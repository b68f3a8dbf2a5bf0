#include "FuncDependentes.h"

#include "FuncPaginas.h"
#include "Funcionarios.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/RegrasDependentes.h"
#include "esocial/ESocialDM.h"
#include "payroll/FuncCalc.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

using namespace paginas;

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet &dependentes()
{
    return *DMDados->CDS_Depend;
}

// "Sim"/"Não" stored as 0/1.
DBRadioGroup *simNao(QFormLayout *form, DataSource *source, const char *campo, const char *nome,
                     const QString &titulo, const QStringList &valores = {QStringLiteral("0"), QStringLiteral("1")})
{
    auto *r = new DBRadioGroup(source, QString::fromLatin1(campo), titulo);
    r->setObjectName(QString::fromLatin1(nome));
    r->setItems({S("Sim"), S("Não")});
    r->setValues(valores);
    r->setColumns(2);
    addRadioRow(form, r);
    return r;
}

} // namespace

PaginaDependentes::PaginaDependentes(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("PaginaDependentes"));
    montaLista(tela.GBDependentes);
    montaDetalhe(tela.GBSalFamiliaIR);
    montaPlano(tela.GBPlanoSaude);
    montaBarra(tela.GBManutDepend);

    for (QWidget *w : std::initializer_list<QWidget *>{DBNASCTODep, DBNOMEDep, DBCARTORIODep, DBREGISTRODep,
                                                       DBLIVRODep, DBZUZAZDep})
        w->installEventFilter(this);
    connect(CBTIPODEPDep, &QComboBox::activated, this, [this](int i) { guarded([&] { CBTIPODEPChange(i); }); });
    if (DMDados) {
        DataSource *ds = DMDados->DS_Depend;
        connect(ds, &DataSource::dataChange, this, [this] { guarded([&] { DS_DependDataChange(); }); });
        connect(ds, &DataSource::currentRowChanged, this, [this] { guarded([&] { DS_DependDataChange(); }); });
        connect(ds, &DataSource::stateChanged, this, [this] { guarded([&] { DS_DependDataChange(); }); });
    }
}

CadastroPadrao &PaginaDependentes::cadastro()
{
    return BarraDepend->cadastro();
}

// --- building ----------------------------------------------------------------------------------

void PaginaDependentes::montaLista(QGroupBox *grupo)
{
    DBGridDepend = new DBGrid(DMDados ? DMDados->DS_Depend : nullptr);
    DBGridDepend->setObjectName(QStringLiteral("DBGridDepend"));
    DBGridDepend->setColumns({{QStringLiteral("NOME"), S("Nome")},
                              {QStringLiteral("NASCTO"), S("Dt Nascto")},
                              {QStringLiteral("BAIXA"), S("Dt. Baixa")},
                              {QStringLiteral("DEPIR"), S("IR")},
                              {QStringLiteral("DEPSF"), S("SF")}});
    DBGridDepend->setMinimumHeight(120);
    grupo->layout()->addWidget(DBGridDepend);
}

void PaginaDependentes::montaDetalhe(QGroupBox *grupo)
{
    DataSource *dep = DMDados ? DMDados->DS_Depend : nullptr;
    QFormLayout *f = formulario(grupo);
    DBNOMEDep = edit(f, dep, "NOME", "DBNOMEDep", S("Nome do Dependente"));
    DBREGISTRODep = edit(f, dep, "REGISTRO", "DBREGISTRODep", S("Registro"));
    DBLIVRODep = edit(f, dep, "LIVRO", "DBLIVRODep", S("Livro"));
    DBZUZAZDep = edit(f, dep, "ZUZAZ", "DBZUZAZDep", S("Zuzaz"));
    DBLOCALDep = edit(f, dep, "LOCAL", "DBLOCALDep", S("Local de Nascimento"));
    DBCARTORIODep = edit(f, dep, "CARTORIO", "DBCARTORIODep", S("Cartório"));
    DBNASCTODep = data(f, dep, "NASCTO", "DBNASCTODep", S("Dt. Nascto"));
    DBBAIXADep = data(f, dep, "BAIXA", "DBBAIXADep", S("Dt. Baixa"));
    DBBAIXA_AUXDep = data(f, dep, "BAIXA_AUX", "DBBAIXA_AUXDep", S("Bx. A Creche"));
    RGDEPSFDep = simNao(f, dep, "DEPSF", "RGDEPSFDep", S("S Família"));
    RGDEPIRDep = simNao(f, dep, "DEPIR", "RGDEPIRDep", S("Dep IR"));
    RGPAG_AUXCRECHEDep = simNao(f, dep, "PAG_AUXCRECHE", "RGPAG_AUXCRECHEDep", S("A. Creche"));
    RGPENSAODep = simNao(f, dep, "PENSAO", "RGPENSAODep", S("Pensão"), {QStringLiteral("S"), QStringLiteral("N")});

    // The list shows the long text of the stored code; choosing an item stores its two digits.
    CBTIPODEPDep = new QComboBox;
    CBTIPODEPDep->setObjectName(QStringLiteral("CBTIPODEPDep"));
    CBTIPODEPDep->setEditable(true);
    CBTIPODEPDep->lineEdit()->setReadOnly(true);
    CBTIPODEPDep->setInsertPolicy(QComboBox::NoInsert);
    CBTIPODEPDep->addItems(ItensTipoDependenciaIR());
    CBTIPODEPDep->setCurrentIndex(-1);
    f->addRow(S("Tipo Depência IR"), CBTIPODEPDep);

    // eSocial table 07: the code, and its description when the table's list is there.
    LCES2200_93Dep = new DBLookupComboBox;
    LCES2200_93Dep->setObjectName(QStringLiteral("LCES2200_93Dep"));
    LCES2200_93Dep->setDataSource(dep);
    LCES2200_93Dep->setDataField(QStringLiteral("ES2200_93"));
    if (DM_ESocial)
        if (auto *tb07 = DM_ESocial->findChild<DataSource *>(QStringLiteral("TB07_DS")))
            LCES2200_93Dep->setLookup(tb07, QStringLiteral("TB07_COD"), QStringLiteral("TB07_DESC"));
    f->addRow(S("Tipo de Dependência (Esocial)"), LCES2200_93Dep);
    DBES2200_93Dep = edit(f, dep, "ES2200_93", "DBES2200_93Dep", QString());

    DBCPFDep = edit(f, dep, "CPF", "DBCPFDep", S("CPF"));
    DBCPFDep->setEditMask(QStringLiteral("000.000.000-00;0;_"));
    DBGRAUFunc = edit(f, DMDados ? DMDados->DS_Funcionarios : nullptr, "GRAU", "DBGRAUFunc", S("Grau de Instrução"));
    DBGRAUFunc->setDataReadOnly(true);
    RGDeficiencia = new DBRadioGroup(S("Tem Deficiencia"));
    RGDeficiencia->setObjectName(QStringLiteral("RGDeficiencia"));
    RGDeficiencia->setItems({S("Sim"), S("Não")});
    RGDeficiencia->setColumns(2);
    f->addRow(RGDeficiencia);
}

void PaginaDependentes::montaPlano(QGroupBox *grupo)
{
    QFormLayout *f = formulario(grupo);
    DBDEPPLANODep = edit(f, DMDados ? DMDados->DS_Depend : nullptr, "DEPPLANO", "DBDEPPLANODep",
                         S("Se For Dep do Plano de Saúde "));
}

void PaginaDependentes::montaBarra(QGroupBox *grupo)
{
    BarraDepend = new MaintenanceBar(DMDados ? DMDados->DS_Depend : nullptr, grupo);
    BarraDepend->setObjectName(QStringLiteral("BarraDepend"));
    grupo->layout()->addWidget(BarraDepend);
    BTNovoDep = BarraDepend->BTNovo;
    BTAlterarDep = BarraDepend->BTAlterar;
    BTExcluirDep = BarraDepend->BTExcluir;
    BTSalvarDep = BarraDepend->BTSalvar;
    BTCancelarDep = BarraDepend->BTCancelar;
    BTNovoDep->setObjectName(QStringLiteral("BTNovoDep"));
    BTAlterarDep->setObjectName(QStringLiteral("BTAlterarDep"));
    BTExcluirDep->setObjectName(QStringLiteral("BTExcluirDep"));
    BTSalvarDep->setObjectName(QStringLiteral("BTSalvarDep"));
    BTCancelarDep->setObjectName(QStringLiteral("BTCancelarDep"));

    CadastroPadrao &c = BarraDepend->cadastro();
    c.setTabela(QStringLiteral("DEPENDENTES"));
    c.setBefore(CadastroPadrao::Novo, [this] { return antesNovo(); });
    c.setAction(CadastroPadrao::Novo, [this] { novo(); });
    c.setAfter(CadastroPadrao::Novo, [this] { DBNOMEDep->setFocus(); });
    c.setBefore(CadastroPadrao::Alterar, [this] { return antesAlterar(); });
    c.setBefore(CadastroPadrao::Excluir, [this] { return antesExcluir(); });
    c.setAfter(CadastroPadrao::Excluir, [this] { depoisExcluir(); });
    c.setAfter(CadastroPadrao::Salvar, [this] { depoisSalvar(); });
}

// --- maintenance -------------------------------------------------------------------------------

bool PaginaDependentes::antesNovo()
{
    if (!DMDados || !dependentes().active() || funcionarioAtual() == 0)
        return false;
    if (!AceitaDependentes(DMDados->CDS_Funcionarios->fieldByName(QStringLiteral("SEQCPF")).value())) {
        ShowMessage(TextoDependentesSequencia1);
        return false;
    }
    return true;
}

void PaginaDependentes::novo()
{
    ClientDataSet &dep = dependentes();
    dep.append();
    dep.fieldByName(QStringLiteral("MATFUN")).setAsInteger(funcionarioAtual());
    dep.fieldByName(QStringLiteral("EMP")).setAsInteger(sessao().CodEmpresa);
}

bool PaginaDependentes::antesAlterar()
{
    if (!DMDados || !dependentes().active())
        return false;
    DMDados->GravaLog(QStringLiteral("DEPENDENTES"), dependentes(), funcionarioAtual(), 1);
    if (dependentes().isEmpty()) {
        ShowMessage(TextoSemDependente);
        return false;
    }
    return true;
}

bool PaginaDependentes::antesExcluir()
{
    if (!DMDados || !dependentes().active())
        return false;
    DMDados->GravaLog(QStringLiteral("DEPENDENTES"), dependentes(), funcionarioAtual(), 2);
    return true;
}

void PaginaDependentes::depoisSalvar()
{
    dependentes().refresh();
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (func.active())
        func.refresh();
}

void PaginaDependentes::depoisExcluir()
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active())
        return;
    const int codigo = funcionarioAtual();
    func.refresh();
    func.setIndexFieldNames(QStringLiteral("CODIGO"));
    func.locate(QStringLiteral("CODIGO"), {codigo});
}

// --- fields ------------------------------------------------------------------------------------

bool PaginaDependentes::checaCampo(QWidget *controle, const QString &campo, const QString &tipo,
                                   const QString &valor)
{
    if (!FuncCalc_DM || !FuncCalc_DM->ChecaCampoObrig(QStringLiteral("DEPENDENTES"), campo, tipo, valor))
        return false;
    if (controle)
        controle->setFocus();
    return true;
}

void PaginaDependentes::DBNASCTOExit()
{
    if (DMDados && dependentes().active() && editando(dependentes()) && DBNASCTODep->commit()) {
        ClientDataSet &dep = dependentes();
        const QDate nascimento = dep.fieldByName(QStringLiteral("NASCTO")).asDate();
        if (nascimento.isValid()) {
            const CortesDependente c = CalculaCortesDependente(nascimento, sessao().DataHoje);
            dep.fieldByName(QStringLiteral("BAIXA")).setAsDate(c.baixa);
            if (c.encerraSalarioFamilia)
                dep.fieldByName(QStringLiteral("DEPSF")).setAsInteger(1);
            dep.fieldByName(QStringLiteral("BAIXA_AUX")).setAsDate(c.baixaAux);
            if (c.encerraAuxilioCreche)
                dep.fieldByName(QStringLiteral("PAG_AUXCRECHE")).setAsInteger(1);
        }
    }
    checaCampo(DBNASCTODep, QStringLiteral("NASCTO"), QStringLiteral("D"), DBNASCTODep->valueText());
}

void PaginaDependentes::DBNOMEExit()
{
    checaCampo(DBNOMEDep, QStringLiteral("NOME"), QStringLiteral("C"), DBNOMEDep->valueText());
}

void PaginaDependentes::DBCARTORIOExit()
{
    checaCampo(DBCARTORIODep, QStringLiteral("CARTORIO"), QStringLiteral("C"), DBCARTORIODep->valueText());
}

void PaginaDependentes::TeclaEmCampo(DBEdit *edit)
{
    if (FuncCalc_DM && edit)
        FuncCalc_DM->ChecaCampoObrig(QStringLiteral("DEPENDENTES"), edit->dataField(), QStringLiteral("C"),
                                     edit->valueText());
}

void PaginaDependentes::CBTIPODEPChange(int index)
{
    if (DMDados && dependentes().active() && editando(dependentes()) && index >= 0)
        dependentes().fieldByName(QStringLiteral("TIPODEP"))
            .setAsString(CodigoTipoDependenciaIR(CBTIPODEPDep->itemText(index)));
    DS_DependDataChange();
}

void PaginaDependentes::DS_DependDataChange()
{
    if (!DMDados)
        return;
    ClientDataSet &dep = dependentes();
    const Field *tipo = dep.active() && (!dep.isEmpty() || editando(dep)) ? dep.findField(QStringLiteral("TIPODEP"))
                                                                          : nullptr;
    CBTIPODEPDep->setCurrentIndex(-1);
    CBTIPODEPDep->setEditText(tipo ? DescricaoTipoDependenciaIR(tipo->asString()) : QString());
}

bool PaginaDependentes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == DBNASCTODep)
            guarded([&] { DBNASCTOExit(); });
        else if (watched == DBNOMEDep)
            guarded([&] { DBNOMEExit(); });
        else if (watched == DBCARTORIODep)
            guarded([&] { DBCARTORIOExit(); });
    } else if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const bool caractere = tecla->key() == Qt::Key_Backspace ||
                               (!tecla->text().isEmpty() && tecla->text().at(0).unicode() >= 32);
        if (caractere)
            for (DBEdit *e : {DBNOMEDep, DBREGISTRODep, DBLIVRODep, DBZUZAZDep})
                if (watched == e)
                    guarded([&] { TeclaEmCampo(e); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zuzaz
