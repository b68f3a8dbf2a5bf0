#include "FuncEmprestimos.h"

#include "FuncPaginas.h"
#include "Funcionarios.h"
#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "employees/RegrasFixos.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/GradeTexto.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/office/Spreadsheet.h"
#include "platform/widgets/MaintenanceBar.h"
#include "reports/DMRelatorios.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

using paginas::funcionarioAtual;

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet &emprestimos()
{
    return *DMRelat->Emprestimo_CDS;
}

ClientDataSet &pulas()
{
    return *DMRelat->EmprestPP_CDS;
}

ClientDataSet &parcelas()
{
    return *DMRelat->EmpParc_CDS;
}

Field &campo(const char *nome)
{
    return emprestimos().fieldByName(QString::fromLatin1(nome));
}

bool temEmprestimo()
{
    return emprestimos().active() && !emprestimos().isEmpty();
}

DBEdit *edit(QFormLayout *form, DataSource *source, const char *campo, const char *nome, const QString &rotulo,
             bool somenteLeitura = false)
{
    auto *e = new DBEdit(source, QString::fromLatin1(campo));
    e->setObjectName(QString::fromLatin1(nome));
    e->setDataReadOnly(somenteLeitura);
    form->addRow(rotulo, e);
    return e;
}

MaintenanceBar *barra(DataSource *ds, QWidget *pai, const char *nome, const QStringList &textos)
{
    auto *b = new MaintenanceBar(ds, pai);
    b->setObjectName(QString::fromLatin1(nome));
    const QList<QPushButton *> botoes{b->BTNovo, b->BTAlterar, b->BTExcluir, b->BTSalvar, b->BTCancelar};
    for (int i = 0; i < botoes.size(); ++i)
        botoes[i]->setText(textos[i]);
    return b;
}

} // namespace

PaginaEmprestimos::PaginaEmprestimos(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("PaginaEmprestimos"));
    monta();
    for (QWidget *w : std::initializer_list<QWidget *>{DBCODRDEEmp, DBVALOR_PAR, m_percentual})
        if (w)
            w->installEventFilter(this);
    connect(BTQuitar, &QPushButton::clicked, this, [this] { guarded([&] { BTQuitarClick(); }); });
    connect(BTAutoriza, &QPushButton::clicked, this, [this] { guarded([&] { BTAutorizaClick(); }); });
    connect(BTLerArq, &QPushButton::clicked, this, [this] { guarded([&] { BTLerArqClick(); }); });
    wireNotAvailable(BTGravarArq);
    if (DMRelat) {
        connect(DMRelat->Emprestimo_DS, &DataSource::currentRowChanged, this,
                [this] { guarded([&] { EmprestimoMudou(); }); });
        connect(DMRelat->EmprestPP_DS, &DataSource::currentRowChanged, this, [this] { mostraExcluiPula(); });
        connect(DMRelat->EmprestPP_DS, &DataSource::stateChanged, this, [this] { mostraExcluiPula(); });
    }
}

CadastroPadrao &PaginaEmprestimos::cadastro()
{
    return BarraEmp->cadastro();
}

CadastroPadrao &PaginaEmprestimos::cadastroPula()
{
    return BarraPula->cadastro();
}

void PaginaEmprestimos::monta()
{
    DataSource *ds = DMRelat ? DMRelat->Emprestimo_DS : nullptr;
    QWidget *pagina = m_tela.PageControl2->widget(1);
    auto *layout = static_cast<QVBoxLayout *>(pagina->layout());

    DBGridEmp = new DBGrid(ds);
    DBGridEmp->setObjectName(QStringLiteral("DBGridEmp"));
    DBGridEmp->setColumns({{QStringLiteral("CODIGO"), S("ID")},
                           {QStringLiteral("CODEMP"), S("Contrato")},
                           {QStringLiteral("CREDOR"), S("Banco ")},
                           {QStringLiteral("TOTAL_PAR"), S("Total")},
                           {QStringLiteral("TOTAL_PAG"), S("Já Pagou")},
                           {QStringLiteral("PARC_CALC"), S("Descto")},
                           {QStringLiteral("TOTAL_APAG"), S("Pagas")},
                           {QStringLiteral("VALOR_PAR"), S("Vl. Parcela")},
                           {QStringLiteral("STATUS"), S("Status")}});
    DBGridEmp->setMinimumHeight(100);
    layout->insertWidget(0, DBGridEmp);

    auto *detalhe = new QGroupBox;
    detalhe->setObjectName(QStringLiteral("GBEmprestimo"));
    auto *f = new QFormLayout(detalhe);
    DBCODEMP = edit(f, ds, "CODEMP", "DBCODEMP", S("Contrato"));
    DBCREDOR = edit(f, ds, "CREDOR", "DBCREDOR", S("Banco "));
    DBCODRDEEmp = edit(f, ds, "CODRDE", "DBCODRDEEmp", S("Descontar com Código "));
    edit(f, ds, "DATA_INI", "DBDATA_INI", S("Data Inicial"));
    edit(f, ds, "DATA_FIM", "DBDATA_FIM", S("Data Final"));
    DBTOTAL_PAR = edit(f, ds, "TOTAL_PAR", "DBTOTAL_PAR", S("Total"));
    DBTOTAL_PAG = edit(f, ds, "TOTAL_PAG", "DBTOTAL_PAG", S("Já Pagou"));
    edit(f, ds, "PARC_CALC", "DBPARC_CALC", S("Descto"));
    DBVALOR_PAR = edit(f, ds, "VALOR_PAR", "DBVALOR_PAR", S("Vl. Parcela"));
    DBVALOR_EMP = edit(f, ds, "VALOR_EMP", "DBVALOR_EMP", S("Vl. Total"));
    DBVALOR_PAG = edit(f, ds, "VALOR_PAG", "DBVALOR_PAG", S("Vl. Pago"));
    DBVALOR_SAL = edit(f, ds, "VALOR_SAL", "DBVALOR_SAL", S("Saldo"));
    DBOBSERVACAOEmp = edit(f, ds, "OBSERVACAO", "DBOBSERVACAOEmp", S("Observações"));
    layout->insertWidget(1, detalhe);

    BarraEmp = barra(ds, pagina, "BarraEmp", {S("Novo"), S("Alterar"), S("Excluir"), S("Salvar"), S("Cancelar")});
    BTQuitar = BarraEmp->addButton(QStringLiteral("BTQuitar"), S("Quitar"), MaintenanceBar::Shown::WhileBrowsing);
    BTAutoriza = BarraEmp->addButton(QStringLiteral("BTAutoriza"), S("Autorização"), MaintenanceBar::Shown::WhileBrowsing);
    layout->insertWidget(2, BarraEmp);

    auto *pagas = new QGroupBox(S("Parcelas Já Pagas"));
    auto *lp = new QVBoxLayout(pagas);
    DBGridParcelas = new DBGrid(DMRelat ? DMRelat->EmpParc_DS : nullptr);
    DBGridParcelas->setObjectName(QStringLiteral("DBGridParcelas"));
    DBGridParcelas->setColumns({{QStringLiteral("MESANO"), S("Mes Ano")}, {QStringLiteral("VALOR"), S("Vl Descontado")}});
    lp->addWidget(DBGridParcelas);
    LBParcelasPagas = new QLabel;
    LBParcelasPagas->setObjectName(QStringLiteral("LBParcelasPagas"));
    lp->addWidget(LBParcelasPagas);
    layout->insertWidget(3, pagas);

    auto *pula = new QGroupBox(S("Pula Parcela"));
    pula->setObjectName(QStringLiteral("GBPulaParcela"));
    auto *lpu = new QVBoxLayout(pula);
    DataSource *dsPula = DMRelat ? DMRelat->EmprestPP_DS : nullptr;
    DBGridPula = new DBGrid(dsPula);
    DBGridPula->setObjectName(QStringLiteral("DBGridPula"));
    DBGridPula->setColumns({{QStringLiteral("MESANO"), S("Mes Ano")}, {QStringLiteral("VALOR"), S("Valor")}});
    lpu->addWidget(DBGridPula);
    BarraPula = barra(dsPula, pula, "BarraPula", {S("Novo"), S("Alterar"), S("Exclui"), S("Salva"), S("Cancela")});
    BarraPula->BTAlterar->setVisible(false);
    lpu->addWidget(BarraPula);
    layout->insertWidget(4, pula);

    auto *limites = new QGroupBox(S(" Limites"));
    limites->setObjectName(QStringLiteral("GBLimites"));
    auto *fl = new QFormLayout(limites);
    const auto rotulo = [&](const char *nome, const QString &texto) {
        auto *l = new QLabel;
        l->setObjectName(QString::fromLatin1(nome));
        fl->addRow(texto, l);
        return l;
    };
    LBBruto = rotulo("LBBruto", S("Vl. Bruto"));
    LBLiquido = rotulo("LBLiquido", S("Vl. Liquido"));
    LBComprometido = rotulo("LBComprometido", S("Já Comprometido"));
    LBDisponivel = rotulo("LBDisponivel", S("Disponível"));
    auto *nota = new QLabel(
        S("Para Incluir ou alterar % limite clique no icone alterar na parte inferior da tela"));
    nota->setWordWrap(true);
    fl->addRow(nota);
    layout->addWidget(limites);

    GBArqEmprestimo = new QGroupBox(S("Arquivo de Emprestimos"));
    GBArqEmprestimo->setObjectName(QStringLiteral("GBArqEmprestimo"));
    auto *la = new QVBoxLayout(GBArqEmprestimo);
    auto *botoesArq = new QHBoxLayout;
    BTLerArq = new QPushButton(S("Ler Arq"));
    BTLerArq->setObjectName(QStringLiteral("BTLerArq"));
    BTGravarArq = new QPushButton(S("Gravar"));
    BTGravarArq->setObjectName(QStringLiteral("BTGravarArq"));
    botoesArq->addWidget(BTLerArq);
    botoesArq->addWidget(BTGravarArq);
    botoesArq->addStretch();
    la->addLayout(botoesArq);
    StringGridEmp = new QTableWidget;
    StringGridEmp->setObjectName(QStringLiteral("StringGridEmp"));
    StringGridEmp->setMinimumHeight(120);
    StringGridEmp->setVisible(false);
    la->addWidget(StringGridEmp);
    layout->addWidget(GBArqEmprestimo);
    GBArqEmprestimo->setVisible(sessao().NivelUsuario == 9);
    m_percentual = pagina->findChild<QWidget *>(QStringLiteral("DBPERCEN_EMP"));

    CadastroPadrao &c = BarraEmp->cadastro();
    c.setTabela(QStringLiteral("EMPRESTIMOS"));
    c.showWhileBrowsing(pula);
    c.setAfter(CadastroPadrao::Novo, [this] {
        campo("STATUS").setAsString(QStringLiteral("A"));
        DBCODEMP->setFocus();
    });
    c.setBefore(CadastroPadrao::Alterar, [] {
        DMDados->GravaLog(QStringLiteral("EMPRESTIMOS"), emprestimos(), funcionarioAtual(), 1);
        return temEmprestimo();
    });
    c.setBefore(CadastroPadrao::Salvar, [] {
        if (emprestimos().state() == DataSetState::Browse)
            return true;
        campo("MATFUN").setAsInteger(funcionarioAtual());
        campo("EMPRESA").setAsInteger(sessao().CodEmpresa);
        campo("TOTAL_APAG").setAsInteger(campo("PARC_CALC").asInteger() + campo("TOTAL_PAG").asInteger());
        return true;
    });
    c.setAfter(CadastroPadrao::Salvar, [] { emprestimos().refresh(); });
    c.setBefore(CadastroPadrao::Excluir, [this] { return antesExcluir(); });

    CadastroPadrao &p = BarraPula->cadastro();
    p.setTabela(QStringLiteral("EMPRESTIMOS_PULA"));
    p.setBefore(CadastroPadrao::Novo, [this] { return antesNovaPula(); });
    p.setAction(CadastroPadrao::Novo, [this] { novaPula(); });
    p.setBefore(CadastroPadrao::Excluir, [] {
        return pulas().active() && !pulas().isEmpty() &&
               PodeExcluirPulaParcela(pulas().fieldByName(QStringLiteral("MESANO")).asString(), sessao().MesAno);
    });
    p.setAfter(CadastroPadrao::Salvar, [] { pulas().refresh(); });
}

void PaginaEmprestimos::Recarrega()
{
    if (!DMRelat || !DMDados)
        return;
    ClientDataSet &e = emprestimos();
    e.close();
    e.setCommandText(QStringLiteral("select * from emprestimos where matfun = :wmat and empresa = :wemp"));
    e.paramByName(QStringLiteral("wmat")).setAsInteger(funcionarioAtual());
    e.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    e.open();
    EmprestimoMudou();
}

void PaginaEmprestimos::EmprestimoMudou()
{
    if (!DMRelat || !emprestimos().active())
        return;
    const int codigo = temEmprestimo() ? int(campo("CODIGO").asInteger()) : 0;
    ClientDataSet &pc = parcelas();
    pc.close();
    pc.paramByName(QStringLiteral("wmat")).setAsInteger(funcionarioAtual());
    pc.paramByName(QStringLiteral("wori")).setAsInteger(codigo);
    pc.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    pc.open();
    ClientDataSet &pp = pulas();
    pp.close();
    pp.paramByName(QStringLiteral("wid")).setAsInteger(codigo);
    pp.open();
    BTQuitar->setVisible(emprestimos().state() == DataSetState::Browse &&
                         (!temEmprestimo() || campo("STATUS").asString() != QStringLiteral("Q")));
    LBParcelasPagas->setText(TextoParcelasPagas(pc.recordCount()));
    mostraExcluiPula();
}

void PaginaEmprestimos::mostraExcluiPula()
{
    if (!DMRelat || !pulas().active() || pulas().state() != DataSetState::Browse)
        return;
    BarraPula->BTExcluir->setVisible(
        pulas().isEmpty() ||
        PodeExcluirPulaParcela(pulas().fieldByName(QStringLiteral("MESANO")).asString(), sessao().MesAno));
}

void PaginaEmprestimos::DBCODRDEExit()
{
    if (!DMRelat || emprestimos().state() != DataSetState::Insert || !DBCODRDEEmp->commit())
        return;
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select codigo from emprestimos where codrde = ? and total_par <> total_pag "
                       "and matfun = ? and empresa = ? and status <> 'Q'"),
        {campo("CODRDE").asString().trimmed(), funcionarioAtual(), sessao().CodEmpresa});
    if (!r.rows.empty())
        ShowMessage(TextoEmprestimoAberto);
}

void PaginaEmprestimos::DBVALOR_PARExit()
{
    if (!DMRelat || emprestimos().state() != DataSetState::Insert || !DBVALOR_PAR->commit())
        return;
    const ValoresEmprestimo v = CalculaValoresEmprestimo(
        int(campo("TOTAL_PAR").asInteger()), int(campo("TOTAL_PAG").asInteger()), campo("VALOR_PAR").asCurrency());
    campo("VALOR_EMP").setAsCurrency(v.total);
    campo("VALOR_PAG").setAsCurrency(v.pago);
    campo("VALOR_SAL").setAsCurrency(v.saldo);
}

bool PaginaEmprestimos::antesExcluir()
{
    DMDados->GravaLog(QStringLiteral("EMPRESTIMOS"), emprestimos(), funcionarioAtual(), 2);
    if (!temEmprestimo())
        return true;
    if (EmprestimoImportado(campo("OBSERVACAO").asString())) {
        ShowMessage(TextoEmprestimoImportado);
        return false;
    }
    if (parcelas().active() && !parcelas().isEmpty()) {
        ShowMessage(TextoEmprestimoComParcelas);
        return false;
    }
    return true;
}

void PaginaEmprestimos::BTQuitarClick()
{
    if (!DMRelat || !temEmprestimo() || !verificaAcesso(Operacao::Alterar, QStringLiteral("EMPRESTIMOS")))
        return;
    DMDados->GravaLog(QStringLiteral("EMPRESTIMOS"), emprestimos(), funcionarioAtual(), 1);
    if (!ConfirmaSimNao(S("Quer Realmente Quitar"), S("Emprestimos")))
        return;
    if (QuitacaoPrecisaJustificativa(int(campo("TOTAL_PAG").asInteger()), int(campo("TOTAL_PAR").asInteger()),
                                     campo("OBSERVACAO").asString())) {
        ShowMessage(TextoQuitacaoAntecipada);
        DBOBSERVACAOEmp->setFocus();
        return;
    }
    emprestimos().edit();
    campo("STATUS").setAsString(QStringLiteral("Q"));
    SalvaRegistro(emprestimos());
    EmprestimoMudou();
}

void PaginaEmprestimos::BTAutorizaClick()
{
    if (!DMDados || !DMDados->CDS_Funcionarios->active() || DMDados->CDS_Funcionarios->isEmpty())
        return;
    // the limit group as of now: the month's gross pay, what is committed, what is left
    PERCEN_EMPExit();
    QString banco;
    if (temEmprestimo()) {
        const auto r = DMDados->TOLV.connection().execute(
            QStringLiteral("select DESCRICAO from BANCOS where CODIGO = ?"), {campo("CREDOR").asString().trimmed()});
        banco = r.rows.empty() ? campo("CREDOR").asString().trimmed() : r.rows[0][0].toString().trimmed();
    }
    runAction(QStringLiteral("TFR_PrintAutEmprest"), &m_tela,
              {{QStringLiteral("MATFUN"), funcionarioAtual()},
               {QStringLiteral("EMPRESA"), sessao().CodEmpresa},
               {QStringLiteral("BANCO"), banco},
               {QStringLiteral("RENDA"), LBBruto->text()},
               {QStringLiteral("JACOMP"), LBComprometido->text()},
               {QStringLiteral("DISP"), LBDisponivel->text()}});
}

bool PaginaEmprestimos::LeArquivo(const QString &arquivo)
{
    // a cancelled file dialog reads nothing
    if (arquivo.isEmpty())
        return false;
    const office::ReadResult lido = office::readFirstSheet(arquivo);
    if (!lido.ok) {
        ShowMessage(lido.error);
        return false;
    }
    PreencheGrade(StringGridEmp, office::toImportGrid(lido.sheet));
    StringGridEmp->setVisible(true);
    return true;
}

void PaginaEmprestimos::BTLerArqClick()
{
    LeArquivo(EscolhePlanilha(&m_tela));
}

void PaginaEmprestimos::PERCEN_EMPExit()
{
    if (!DMDados || !DMDados->CDS_Funcionarios->active())
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    const int matfun = funcionarioAtual();
    ClientDataSet &folha = *DMDados->CDS_FolGeral;
    folha.close();
    folha.setCommandText(
        QStringLiteral("SELECT * FROM FOLGERAL WHERE MATFUN= :WMAT AND EMPRESA= :WEMP AND MESANO= :WMES"));
    folha.paramByName(QStringLiteral("WMAT")).setAsInteger(matfun);
    folha.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    folha.paramByName(QStringLiteral("WMES")).setAsString(func.fieldByName(QStringLiteral("MES_EMP")).asString());
    folha.open();
    const bool temFolha = !folha.isEmpty();
    const Currency bruto = temFolha ? folha.fieldByName(QStringLiteral("BRUTO")).asCurrency() : Currency();
    const Currency liquido = temFolha ? folha.fieldByName(QStringLiteral("LIQUIDO")).asCurrency() : Currency();
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select sum(emprestimos.valor_par) as vlpar from emprestimos "
                       "where emprestimos.matfun = ? and emprestimos.empresa = ? and emprestimos.status <> 'Q'"),
        {matfun, sessao().CodEmpresa});
    // No open loan: nothing committed.
    const Currency comprometido =
        r.rows.empty() ? Currency() : Currency::fromVariant(r.rows[0][0]).value_or(Currency());
    LBBruto->setText(bruto.toBrazilian());
    LBLiquido->setText(liquido.toBrazilian());
    LBComprometido->setText(comprometido.toBrazilian());
    LBDisponivel->setText(
        DisponivelEmprestimo(bruto, func.fieldByName(QStringLiteral("PERCEN_EMP")).asCurrency(), comprometido)
            .toBrazilian());
}

bool PaginaEmprestimos::antesNovaPula()
{
    if (!DMRelat || !temEmprestimo())
        return false;
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("select codigo from emprestimo_pula where id_emprest = ? and mesano = ?"),
        {campo("CODIGO").asInteger(), sessao().MesAno});
    if (!r.rows.empty()) {
        ShowMessage(TextoPulaJaLancada);
        return false;
    }
    return true;
}

void PaginaEmprestimos::novaPula()
{
    ClientDataSet &pp = pulas();
    pp.append();
    pp.fieldByName(QStringLiteral("ID_EMPREST")).setAsInteger(campo("CODIGO").asInteger());
    pp.fieldByName(QStringLiteral("MATFUN")).setAsInteger(funcionarioAtual());
    pp.fieldByName(QStringLiteral("MESANO")).setAsString(sessao().MesAno);
    pp.fieldByName(QStringLiteral("USU_INC")).setAsString(QString::number(sessao().CodUsuario));
    pp.fieldByName(QStringLiteral("DATA_INC")).setAsDate(sessao().DataHoje);
    pp.fieldByName(QStringLiteral("VALOR")).setAsCurrency(campo("VALOR_PAR").asCurrency());
}

bool PaginaEmprestimos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_percentual)
            guarded([&] { PERCEN_EMPExit(); });
        else if (watched == DBCODRDEEmp)
            guarded([&] { DBCODRDEExit(); });
        else if (watched == DBVALOR_PAR)
            guarded([&] { DBVALOR_PARExit(); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zuzaz
