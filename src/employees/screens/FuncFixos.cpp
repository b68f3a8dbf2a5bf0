#include "FuncFixos.h"

#include "FuncPaginas.h"
#include "Funcionarios.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "employees/RegrasFixos.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

using namespace paginas;

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet &fixos()
{
    return *DMDados->CDS_RdeFix;
}

Field &campo(const char *nome)
{
    return fixos().fieldByName(QString::fromLatin1(nome));
}

DBRadioGroup *radio(QFormLayout *form, DataSource *source, const char *campo, const char *nome,
                    const QString &titulo, const QStringList &itens, const QStringList &valores)
{
    auto *r = new DBRadioGroup(source, QString::fromLatin1(campo), titulo);
    r->setObjectName(QString::fromLatin1(nome));
    r->setItems(itens);
    r->setValues(valores);
    r->setColumns(int(itens.size()));
    addRadioRow(form, r);
    return r;
}

// The treatment of an item in a month of leave, vacation, admission or termination.
DBRadioGroup *tratamento(QFormLayout *form, DataSource *source, const char *campo, const char *nome,
                         const QString &titulo)
{
    return radio(form, source, campo, nome, titulo, {S("Total"), S("Proporcional"), S("Não Lançar")},
                 {QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("N")});
}

} // namespace

PaginaFixos::PaginaFixos(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("PaginaFixos"));
    monta(tela.GBManutFixos, tela.RGGestante);
    RGINCIDE->installEventFilter(this);
    connect(RGTIPRDE, &DBRadioGroup::itemChosen, this, [this] { guarded([&] { RGTIPRDEClick(); }); });
    connect(BTRotinas, &QPushButton::clicked, this, [this] { guarded([&] { BTRotinasClick(); }); });
}

CadastroPadrao &PaginaFixos::cadastro()
{
    return BarraFixos->cadastro();
}

void PaginaFixos::monta(QGroupBox *manut, QGroupBox *gestante)
{
    DataSource *ds = DMDados ? DMDados->DS_RdeFix : nullptr;
    QWidget *pagina = manut->parentWidget();
    auto *lista = new QGroupBox;
    lista->setObjectName(QStringLiteral("GBFixos"));
    auto *colunas = new QVBoxLayout(lista);
    static_cast<QVBoxLayout *>(pagina->layout())->insertWidget(0, lista);

    DBGridFixos = new DBGrid(ds);
    DBGridFixos->setObjectName(QStringLiteral("DBGridFixos"));
    DBGridFixos->setColumns({{QStringLiteral("CODRDE"), S("Cód")},
                             {QStringLiteral("DESCRDE"), S("Descrição Remuneração/Desconto")},
                             {QStringLiteral("TIPRDE"), S("Tipo")},
                             {QStringLiteral("INCIDE"), S("Incide")},
                             {QStringLiteral("VALRDE"), S("Valor/Perc")},
                             {QStringLiteral("NUMVEZ"), S("Desc")},
                             {QStringLiteral("OCORRE"), S("Total")},
                             {QStringLiteral("DATINI"), S("Dt. Inicio")}});
    DBGridFixos->setMinimumHeight(120);
    colunas->addWidget(DBGridFixos);

    auto *f = new QFormLayout;
    colunas->addLayout(f);
    GBTipo = new QGroupBox;
    GBTipo->setObjectName(QStringLiteral("GBTipo"));
    auto *ft = new QFormLayout(GBTipo);
    RGTIPRDE = radio(ft, ds, "TIPRDE", "RGTIPRDE", S("Tipo"), {S("Valor"), S("Percentual")},
                     {QStringLiteral("V"), QStringLiteral("P")});
    f->addRow(GBTipo);
    GBIncide = new QGroupBox;
    GBIncide->setObjectName(QStringLiteral("GBIncide"));
    auto *fi = new QFormLayout(GBIncide);
    RGINCIDE = radio(fi, ds, "INCIDE", "RGINCIDE", S("Incidir"), {S("Salário Mensal"), S("Minímo"), S("Depende")},
                     {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("D")});
    f->addRow(GBIncide);
    GBIncide->setVisible(false);
    DBVALRDE = edit(f, ds, "VALRDE", "DBVALRDE", S("Valor ou %"));
    DBOCORRE = edit(f, ds, "OCORRE", "DBOCORRE", S("Parcelas"));
    DBNUMVEZ = edit(f, ds, "NUMVEZ", "DBNUMVEZ", S("Pagou/"));
    DBNUMVEZ->setDataReadOnly(true);
    DBDATINI = new DBDateEdit(ds, QStringLiteral("DATINI"));
    DBDATINI->setObjectName(QStringLiteral("DBDATINI"));
    DBDATINI->setDataReadOnly(true);
    f->addRow(S("Dt. Inicio"), DBDATINI);
    RGPAGDEC = radio(f, ds, "PAGDEC", "RGPAGDEC", S(" Décimo "), {S("Sim"), S("Não "), S("Média")},
                     {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("M")});
    RGPAGFER = tratamento(f, ds, "PAGFER", "RGPAGFER", S("Qdo Sair Férias"));
    RGLANC_FERIAS = tratamento(f, ds, "LANC_FERIAS", "RGLANC_FERIAS", S("Qdo Ret. Férias"));
    RGLANC_DOENCA = tratamento(f, ds, "LANC_DOENCA", "RGLANC_DOENCA", S("Auxilio Doença "));
    RGLANC_ACIDENTE = tratamento(f, ds, "LANC_ACIDENTE", "RGLANC_ACIDENTE", S("Acid. Trabalho Pg."));
    RGNAADMISSAO = tratamento(f, ds, "NAADMISSAO", "RGNAADMISSAO", S("Na Admissão"));
    RGNARESCISAO = tratamento(f, ds, "NARESCISAO", "RGNARESCISAO", S("Na Rescisão"));
    // The maternity treatment lives in the record's own group, shown for women only.
    auto *fg = new QFormLayout;
    static_cast<QVBoxLayout *>(gestante->layout())->addLayout(fg);
    RGLANC_GESTANTE = tratamento(fg, ds, "LANC_GESTANTE", "RGLANC_GESTANTE", S("Afast Gestante Pg."));

    BarraFixos = new MaintenanceBar(ds, manut);
    BarraFixos->setObjectName(QStringLiteral("BarraFixos"));
    manut->layout()->addWidget(BarraFixos);
    BTNovoFix = BarraFixos->BTNovo;
    BTAlterarFix = BarraFixos->BTAlterar;
    BTExcluirFix = BarraFixos->BTExcluir;
    BTSalvarFix = BarraFixos->BTSalvar;
    BTCancelarFix = BarraFixos->BTCancelar;
    BTNovoFix->setObjectName(QStringLiteral("BTNovoFix"));
    BTAlterarFix->setObjectName(QStringLiteral("BTAlterarFix"));
    BTExcluirFix->setObjectName(QStringLiteral("BTExcluirFix"));
    BTSalvarFix->setObjectName(QStringLiteral("BTSalvarFix"));
    BTCancelarFix->setObjectName(QStringLiteral("BTCancelarFix"));
    BTNovoFix->setText(S("&Novo"));
    BTAlterarFix->setText(S("Alterar"));
    BTExcluirFix->setText(S("&Excluir"));
    BTSalvarFix->setText(S("&Salvar"));
    BTCancelarFix->setText(S("&Cancelar"));
    BTRotinas = BarraFixos->addButton(QStringLiteral("BTRotinas"), S("Rotinas"), MaintenanceBar::Shown::WhileBrowsing);

    CadastroPadrao &c = BarraFixos->cadastro();
    c.setTabela(QStringLiteral("RDEFIXAS"));
    c.enableWhileBrowsing(DBGridFixos);
    c.setBefore(CadastroPadrao::Novo, [this] { return antesNovo(); });
    c.setAction(CadastroPadrao::Novo, [this] { novo(); });
    c.setAfter(CadastroPadrao::Novo, [this] { depoisNovo(); });
    c.setAfter(CadastroPadrao::Alterar, [this] { DBVALRDE->setFocus(); });
    c.setBefore(CadastroPadrao::Salvar, [this] { return antesSalvar(); });
    c.setAfter(CadastroPadrao::Salvar, [] { fixos().refresh(); });
    c.setBefore(CadastroPadrao::Excluir, [this] { return antesExcluir(); });
}

int PaginaFixos::formulas(const QString &codRde)
{
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select count(*) from formulas where codrde = ?"), {codRde});
    return r.rows.empty() ? 0 : r.rows[0][0].toInt();
}

bool PaginaFixos::antesNovo()
{
    if (!DMDados || !fixos().active() || funcionarioAtual() == 0)
        return false;
    GBTipo->setVisible(true);
    RGINCIDE->setDataReadOnly(false);
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    rde.close();
    rde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC ORDER BY CODIGO"));
    rde.open();
    if (openScreen(QStringLiteral("TFR_PesqRde"), &m_tela) == mrCancel || !rde.active() || rde.isEmpty())
        return false;
    const QString codigo = rde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    if (ItemAutomatico(rde.fieldByName(QStringLiteral("TIPO_LANC")).asString().trimmed())) {
        ShowMessage(TextoItemNaoFixo(codigo, rde.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed()));
        return false;
    }
    // An item is fixed once per employee; an employee of the same code in another company
    // is another person.
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select codigo from rdefixas where matfun = ? and empresa = ? and codrde = ?"),
        {funcionarioAtual(), sessao().CodEmpresa, codigo});
    if (!r.rows.empty()) {
        ShowMessage(TextoFixoJaLancadoFuncionario);
        return false;
    }
    return true;
}

void PaginaFixos::novo()
{
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    const QString codigo = rde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    ClientDataSet &fix = fixos();
    fix.append();
    campo("CODRDE").setAsString(codigo);
    campo("EMPRESA").setAsInteger(sessao().CodEmpresa);
    campo("PAGDEC").setValue(rde.fieldByName(QStringLiteral("DECIMO")).value());
    if (Field *descricao = fix.findField(QStringLiteral("DESCRDE")))
        descricao->setValue(rde.fieldByName(QStringLiteral("DESCRICAO")).value());
    m_formulasNovo = formulas(codigo);
}

void PaginaFixos::depoisNovo()
{
    if (m_formulasNovo == 1) {
        GBTipo->setVisible(false);
        campo("INCIDE").setAsString(QStringLiteral("D"));
        DBVALRDE->setFocus();
    } else {
        RGTIPRDE->setFocus();
    }
}

void PaginaFixos::RGTIPRDEClick()
{
    if (!DMDados || !fixos().active() || !editando(fixos()))
        return;
    GBIncide->setVisible(campo("TIPRDE").asString() == QStringLiteral("P"));
}

void PaginaFixos::RGINCIDEExit()
{
    if (!DMDados || !fixos().active() || !editando(fixos()) || campo("INCIDE").asString() != QStringLiteral("D"))
        return;
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select depend_qtd from formulas where codrde = ?"), {campo("CODRDE").asString().trimmed()});
    if (r.rows.empty()) {
        ShowMessage(TextoFixoSemFormula);
        fixos().cancel();
        return;
    }
    for (const auto &linha : r.rows)
        if (!linha[0].isNull() && linha[0].toInt() == 0) {
            ShowMessage(TextoFixoDependeQuantidade);
            fixos().cancel();
            return;
        }
}

bool PaginaFixos::antesSalvar()
{
    ClientDataSet &fix = fixos();
    if (!editando(fix))
        return true;
    switch (RecusaSalvarFixo(int(campo("OCORRE").asInteger()), campo("TIPRDE").asString().trimmed(),
                             campo("INCIDE").asString())) {
    case RecusaFixo::UmaParcela:
        ShowMessage(TextoFixoUmaVez);
        fix.cancel();
        return false;
    case RecusaFixo::SemIncidencia:
        ShowMessage(TextoFixoInformeIncidir);
        GBIncide->setVisible(true);
        RGINCIDE->setFocus();
        return false;
    case RecusaFixo::Nenhuma:
        break;
    }
    if (!ConfirmaSimNao(S("Confirma Dados"), S("Inclusão")))
        return false;
    campo("DATINI").setAsDate(sessao().DataHoje);
    campo("MATFUN").setAsInteger(funcionarioAtual());
    return true;
}

bool PaginaFixos::antesExcluir()
{
    if (!DMDados || !fixos().active() || fixos().isEmpty())
        return true;
    const int numVez = int(campo("NUMVEZ").asInteger());
    if (!PodeExcluirFixo(numVez)) {
        ShowMessage(TextoFixoJaPostado(numVez));
        return false;
    }
    return true;
}

void PaginaFixos::AlternaRecebe()
{
    ClientDataSet &fix = fixos();
    if (!fix.active() || fix.isEmpty())
        return;
    if (!editando(fix))
        fix.edit();
    campo("DESVIO").setAsInteger(campo("DESVIO").asInteger() == 0 ? 1 : 0);
    SalvaRegistro(fix);
}

void PaginaFixos::BTRotinasClick()
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active())
        return;
    const int codigo = funcionarioAtual();
    func.setIndexFieldNames(QStringLiteral("CPF"));
    func.first();
    while (!func.eof()) {
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("select codrde from rdefixas where matfun = ? and empresa = ? order by codrde"),
            {funcionarioAtual(), sessao().CodEmpresa});
        QStringList codigos;
        for (const auto &linha : r.rows)
            codigos << linha[0].toString();
        func.edit();
        Field &plano = func.fieldByName(QStringLiteral("PLANO_SAUDE"));
        const int atual = int(plano.asInteger());
        if (const int novo = PlanoSaudeDosFixos(codigos, atual); novo != atual)
            plano.setAsInteger(novo);
        SalvaRegistro(func);
        func.next();
    }
    func.locate(QStringLiteral("CODIGO"), {codigo});
}

bool PaginaFixos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == RGINCIDE)
        guarded([&] { RGINCIDEExit(); });
    return QObject::eventFilter(watched, event);
}

} // namespace zuzaz
