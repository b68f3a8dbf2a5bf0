#include "LotesCalc.h"

#include "CalcZuzaz.h"
#include "PrintLancamentos.h"

#include "data/Dados.h"
#include "data/Regras.h"
#include "data/Sessao.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/LotesLancamento.h"
#include "payroll/PreparaMes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Manutencao.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QComboBox *escolhas(QWidget *pai, const char *nome, const QList<QPair<QString, QString>> &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const auto &[texto, valor] : itens)
        c->addItem(texto, valor);
    return c;
}

Field &campo(ClientDataSet &d, const char *nome)
{
    return d.fieldByName(QString::fromLatin1(nome));
}

} // namespace

// --- batch entries ---------------------------------------------------------------------

AbaLotes::AbaLotes(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc)
    : m_tela(tela)
    , m_dados(dados)
    , m_calc(calc)
{
    setObjectName(QStringLiteral("TabLotes"));
    DBGrid10 = new DBGrid(dados.DS_Lotes, this);
    DBGrid10->setObjectName(QStringLiteral("DBGrid10"));
    DBGrid10->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Matric"), 56);
    DBGrid10->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 220);
    DBGrid10->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Código"), 50);
    DBGrid10->addColumn(QStringLiteral("DESCRDE"), QStringLiteral("Descrição"), 200);
    DBGrid10->addColumn(QStringLiteral("QUANT"), QStringLiteral("Quant"), 60);
    DBGrid10->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid10->addColumn(QStringLiteral("STATUS"), QStringLiteral("Situação"), 80);
    DBGrid10->setReadOnly(true);
    DBEdit29 = new DBEdit(dados.DS_Lotes, QStringLiteral("QUANT"), this);
    DBEdit29->setObjectName(QStringLiteral("DBEdit29"));
    DBEdit30 = new DBEdit(dados.DS_Lotes, QStringLiteral("VALOR"), this);
    DBEdit30->setObjectName(QStringLiteral("DBEdit30"));
    CBLibera = escolhas(this, "CBLibera", {{QStringLiteral("Sim"), QStringLiteral("S")}, {QStringLiteral("Não"), QStringLiteral("N")}});
    IncLan = botao(this, "IncLan", QStringLiteral("Incluir"));
    SalLan = botao(this, "SalLan", QStringLiteral("Salvar"));
    CanLan = botao(this, "CanLan", QStringLiteral("Cancelar"));
    ExcLan = botao(this, "ExcLan", QStringLiteral("Excluir"));
    LibLan = botao(this, "LibLan", QStringLiteral("Liberar"));
    BitBtn20 = botao(this, "BitBtn20", QStringLiteral("Imprimir"));
    BitBtn18 = botao(this, "BitBtn18", QStringLiteral("Atualizar Calculos"));
    setLeavesWithoutChecks(CanLan);

    auto *campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Quant"), this));
    campos->addWidget(DBEdit29);
    campos->addWidget(new QLabel(QStringLiteral("Valor"), this));
    campos->addWidget(DBEdit30);
    campos->addWidget(new QLabel(QStringLiteral("Liberar ?"), this));
    campos->addWidget(CBLibera);
    campos->addStretch();
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {IncLan, SalLan, CanLan, ExcLan, LibLan, BitBtn20})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BitBtn18);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid10, 1);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    auto liga = [this](QPushButton *b, void (AbaLotes::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([&] { (this->*f)(); }); });
    };
    liga(IncLan, &AbaLotes::IncLanClick);
    liga(SalLan, &AbaLotes::SalLanClick);
    liga(CanLan, &AbaLotes::CanLanClick);
    liga(ExcLan, &AbaLotes::ExcLanClick);
    liga(LibLan, &AbaLotes::LibLanClick);
    liga(BitBtn18, &AbaLotes::BitBtn18Click);
    liga(BitBtn20, &AbaLotes::BitBtn20Click);
    onExit(DBEdit29, [this] { DBEdit29Exit(); });
    connect(dados.DS_Lotes, &DataSource::stateChanged, this, [this] { LancStateChange(); });
    LancStateChange();
}

void AbaLotes::abre()
{
    const Sessao &s = sessao();
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (lotes.state() == DataSetState::Edit || lotes.state() == DataSetState::Insert)
        return;
    lotes.close();
    lotes.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    lotes.paramByName(QStringLiteral("WANO")).setAsString(s.MesAno);
    lotes.open();
    LancStateChange();
}

void AbaLotes::LancStateChange()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    const bool editando = lotes.state() == DataSetState::Edit || lotes.state() == DataSetState::Insert;
    IncLan->setVisible(!editando);
    ExcLan->setVisible(!editando && lotes.active() && !lotes.isEmpty() &&
                       campo(lotes, "STATUS").asInteger() == 0);
    LibLan->setVisible(!editando);
    BitBtn20->setVisible(!editando);
    SalLan->setVisible(editando);
    CanLan->setVisible(editando);
}

void AbaLotes::IncLanClick()
{
    const Sessao &s = sessao();
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
        func.open();
    }
    if (openScreen(QStringLiteral("TFR_PesquisaFunc"), this) == mrCancel || func.isEmpty())
        return;
    const int matFun = int(campo(func, "CODIGO").asInteger());
    ClientDataSet &cat = *m_dados.CDS_TabRde;
    const int r = openScreen(QStringLiteral("TFR_PesqRde"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(3);
    });
    if (r == mrCancel || !cat.active() || cat.isEmpty()) {
        cat.setFiltered(false);
        return;
    }
    const QString codigo = campo(cat, "CODIGO").asString().trimmed();
    cat.setFiltered(false);
    novoLancamento(matFun, codigo);
}

void AbaLotes::novoLancamento(int matFun, const QString &codigo)
{
    const Sessao &s = sessao();
    abre();
    const auto f = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT F.NOME, F.EMP, T.DESCRICAO FROM FUNCIONARIOS F LEFT JOIN TABREMDESC T "
                       "ON T.CODIGO = ? AND T.EMPRESA = F.EMP WHERE F.CODIGO = ? AND F.EMP = ?"),
        {codigo, matFun, s.CodEmpresa});
    if (f.rows.empty())
        return;
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    lotes.append();
    campo(lotes, "MATFUN").setAsInteger(matFun);
    campo(lotes, "MESANO").setAsString(s.MesAno);
    campo(lotes, "NOME").setAsString(f.rows[0][0].toString().trimmed());
    campo(lotes, "EMPRESA").setAsInteger(f.rows[0][1].toInt());
    campo(lotes, "CODUSU").setAsInteger(s.CodUsuario);
    campo(lotes, "CODRDE").setAsString(codigo);
    campo(lotes, "DESCRDE").setAsString(f.rows[0][2].toString().trimmed());
    campo(lotes, "TIPO").setAsInteger(1);
    campo(lotes, "STATUS").setAsInteger(0);
    DBEdit29->setFocus();
}

void AbaLotes::DBEdit29Exit()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (lotes.state() != DataSetState::Insert && lotes.state() != DataSetState::Edit)
        return;
    DBEdit29->commit();
    if (m_calc.ChecaCampoObrig(QStringLiteral("LOTE_LANCTO"), QStringLiteral("QUANT"), QStringLiteral("N"),
                               campo(lotes, "QUANT").asString())) {
        DBEdit29->setFocus();
        return;
    }
    campo(lotes, "VALOR").setAsCurrency(m_calc.ValorFormulaLote());
}

void AbaLotes::calculaFuncionario(int matFun)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (fol.active() && fol.locate(QStringLiteral("MATFUN"), {matFun}))
        m_tela.BTCalcUMClick();
}

void AbaLotes::SalLanClick()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (lotes.state() != DataSetState::Insert && lotes.state() != DataSetState::Edit)
        return;
    DBEdit29->commit();
    DBEdit30->commit();
    EntradaLote e;
    e.matFun = int(campo(lotes, "MATFUN").asInteger());
    e.empresa = int(campo(lotes, "EMPRESA").asInteger());
    e.mesAno = campo(lotes, "MESANO").asString().trimmed();
    e.codigo = campo(lotes, "CODRDE").asString().trimmed();
    const QString recusa = RecusaLote(m_dados.TOLV.connection(), e, true);
    if (!recusa.isEmpty()) {
        lotes.cancel();
        ShowMessage(recusa);
        return;
    }
    lotes.post();
    if (lotes.applyUpdates(0) > 0)
        return;
    const int codigo = int(campo(lotes, "CODIGO").asInteger());
    const bool liberar = CBLibera->currentData().toString() == QLatin1String("S");
    if (liberar) {
        const QString r = LiberaLote(m_dados.TOLV.connection(), codigo, sessao().CodUsuario);
        if (!r.isEmpty())
            ShowMessage(r);
        else
            calculaFuncionario(e.matFun);
    }
    abre();
    lotes.locate(QStringLiteral("CODIGO"), {codigo});
}

void AbaLotes::CanLanClick()
{
    m_dados.CDS_Lotes->cancel();
}

void AbaLotes::ExcLanClick()
{
    ClientDataSet &lotes = *m_dados.CDS_Lotes;
    if (!lotes.active() || lotes.isEmpty())
        return;
    const QString recusa = RecusaExclusaoLote(m_dados.TOLV.connection(), int(campo(lotes, "CODIGO").asInteger()));
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    m_dados.ConfirmaExclusao(lotes);
}

void AbaLotes::LibLanClick()
{
    if (!prompter().confirm(QStringLiteral("Confirma Liberação dos Lançamentos ?"), QStringLiteral("Lançamentos")))
        return;
    const Sessao &s = sessao();
    ResultadoLiberacao feito;
    {
        ProgressRun progresso(m_tela.ProgressBar1, m_dados.CDS_Lotes->active() ? m_dados.CDS_Lotes->recordCount() : 0);
        feito = LiberaLotes(
            m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, s.CodUsuario,
            [this](int matFun) { calculaFuncionario(matFun); }, [&](int n, int) { progresso.setPosition(n); });
    }
    abre();
    if (!feito.recusas.isEmpty())
        ShowMessage(QStringLiteral("Lançamentos não liberados:\n") + feito.recusas.join(QLatin1Char('\n')));
}

void AbaLotes::BitBtn20Click()
{
    const Sessao &s = sessao();
    ClientDataSet lista(QStringLiteral("ImpLotes_CDS"));
    PreencheLotesImpressao(lista, m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno);
    MontaPrintInfLanc(lista, m_dados.CDS_Empresa, QStringLiteral("Para o Mês de - ") + s.MesAno)->preview();
}

void AbaLotes::BitBtn18Click()
{
    if (!prompter().confirm(QStringLiteral("Confirma inclusão dos novos funcionários ?"), QStringLiteral("Calculos")))
        return;
    const Sessao &s = sessao();
    AtualizaCalculos(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno);
    m_tela.reabreLista();
}

// --- fixed-item generation --------------------------------------------------------------

AbaGerarFixos::AbaGerarFixos(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("TabGerarFixos"));
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigoFixo"));
    EdCodigo->setMaxLength(3);
    CBTipo = escolhas(this, "CBTipo", {{QString(), QString()}, {QStringLiteral("Valor"), QStringLiteral("V")},
                                       {QStringLiteral("Percentual"), QStringLiteral("P")}});
    CBIncidir = escolhas(this, "CBIncidir", {{QStringLiteral("Sal Base"), QStringLiteral("S")},
                                             {QStringLiteral("Minimo"), QStringLiteral("M")}});
    EdOcorre = new QLineEdit(QStringLiteral("999"), this);
    EdOcorre->setObjectName(QStringLiteral("EdOcorre"));
    EdValor = new QLineEdit(this);
    EdValor->setObjectName(QStringLiteral("EdValorFixo"));
    const QList<QPair<QString, QString>> tpn{{QStringLiteral("Total"), QStringLiteral("T")},
                                             {QStringLiteral("Proporcional"), QStringLiteral("P")},
                                             {QStringLiteral("Não Lançar"), QStringLiteral("N")}};
    CBNaAdm = escolhas(this, "CBNaAdm", tpn);
    CBNaAdm->setCurrentIndex(1);
    CBDecimo = escolhas(this, "CBDecimo", {{QStringLiteral("Sim"), QStringLiteral("S")},
                                           {QStringLiteral("Não"), QStringLiteral("N")},
                                           {QStringLiteral("Média"), QStringLiteral("M")}});
    CBFerias = escolhas(this, "CBFerias", {{QStringLiteral("Total"), QStringLiteral("T")},
                                           {QStringLiteral("Proporcional"), QStringLiteral("P")},
                                           {QStringLiteral("Não"), QStringLiteral("N")}});
    CBFerias->setCurrentIndex(1);
    CBNaRes = escolhas(this, "CBNaRes", tpn);
    CBNaRes->setCurrentIndex(1);
    DBGrid20 = new QListWidget(this);
    DBGrid20->setObjectName(QStringLiteral("DBGrid20"));
    BtGerFix = botao(this, "BtGerFix", QStringLiteral("Gerar"));
    BTGravaFix = botao(this, "BTGravaFix", QStringLiteral("Gravar"));
    BtCanFix = botao(this, "BtCanFix", QStringLiteral("Cancelar"));
    setLeavesWithoutChecks(BtCanFix);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Gerar Com o Código"), EdCodigo);
    form->addRow(QStringLiteral("Tipo"), CBTipo);
    form->addRow(QStringLiteral("Incidir"), CBIncidir);
    form->addRow(QStringLiteral("Pagar Por"), EdOcorre);
    form->addRow(QStringLiteral("Valor"), EdValor);
    form->addRow(QStringLiteral("Na Admissão"), CBNaAdm);
    form->addRow(QStringLiteral("Lanç Décimo"), CBDecimo);
    form->addRow(QStringLiteral("Nas Férias"), CBFerias);
    form->addRow(QStringLiteral("Na Rescisão"), CBNaRes);
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(form);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BtGerFix);
    botoes->addWidget(BTGravaFix);
    botoes->addWidget(BtCanFix);
    esquerda->addLayout(botoes);
    esquerda->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(esquerda);
    layout->addWidget(DBGrid20, 1);

    auto atualizaIncidir = [this] {
        const bool p = CBTipo->currentData().toString() == QLatin1String("P");
        CBIncidir->setVisible(p);
    };
    connect(CBTipo, &QComboBox::currentIndexChanged, this, atualizaIncidir);
    atualizaIncidir();
    connect(BtGerFix, &QPushButton::clicked, this, [this] { guarded([&] { BtGerFixClick(); }); });
    connect(BTGravaFix, &QPushButton::clicked, this, [this] { guarded([&] { BTGravaFixClick(); }); });
    connect(BtCanFix, &QPushButton::clicked, this, [this] { guarded([&] { BtCanFixClick(); }); });
    mostraEdicao(false);
}

void AbaGerarFixos::mostraEdicao(bool editando)
{
    BtGerFix->setVisible(!editando);
    BTGravaFix->setVisible(editando);
    BtCanFix->setVisible(editando);
    for (QWidget *w : std::initializer_list<QWidget *>{EdCodigo, CBTipo, CBIncidir, EdOcorre, EdValor, CBNaAdm,
                                                       CBDecimo, CBFerias, CBNaRes})
        w->setEnabled(editando);
}

void AbaGerarFixos::BtGerFixClick()
{
    EdCodigo->clear();
    EdValor->clear();
    CBTipo->setCurrentIndex(0);
    DBGrid20->clear();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (fol.active()) {
        const auto marca = fol.bookmark();
        for (fol.first(); !fol.eof(); fol.next()) {
            auto *item = new QListWidgetItem(QString::number(campo(fol, "MATFUN").asInteger()) + QStringLiteral(" - ") +
                                                 campo(fol, "NOMEFUN").asString().trimmed(),
                                             DBGrid20);
            item->setData(Qt::UserRole, int(campo(fol, "MATFUN").asInteger()));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        fol.gotoBookmark(marca);
    }
    mostraEdicao(true);
    EdCodigo->setFocus();
}

void AbaGerarFixos::BtCanFixClick()
{
    mostraEdicao(false);
}

void AbaGerarFixos::BTGravaFixClick()
{
    FixoGerado f;
    f.codigo = EdCodigo->text().trimmed();
    f.tipo = CBTipo->currentData().toString();
    f.incide = CBIncidir->currentData().toString();
    f.ocorre = EdOcorre->text().trimmed().toInt();
    f.valor = Currency::parseBrazilian(EdValor->text().trimmed()).value_or(Currency());
    f.naAdmissao = CBNaAdm->currentData().toString();
    f.decimo = CBDecimo->currentData().toString();
    f.ferias = CBFerias->currentData().toString();
    f.naRescisao = CBNaRes->currentData().toString();
    const QString recusa = RecusaFixo(f);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    if (!prompter().confirm(QStringLiteral("Confirma Gravação para os funcionários selecionados ?"), QStringLiteral("Fixos")))
        return;
    std::vector<int> marcados;
    for (int i = 0; i < DBGrid20->count(); ++i)
        if (DBGrid20->item(i)->checkState() == Qt::Checked)
            marcados.push_back(DBGrid20->item(i)->data(Qt::UserRole).toInt());
    const Sessao &s = sessao();
    const ResultadoFixos r = GeraFixos(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, f, marcados);
    for (const QString &m : r.jaTinham)
        ShowMessage(m);
    mostraEdicao(false);
    ShowMessage(QStringLiteral("Geração concluida clique ok para recalcular todos"));
    m_tela.PageControl2->setCurrentIndex(0);
    m_tela.BTCalcTDClick();
}

void instalaLotesCalc(TFR_CalcZuzaz &tela, TDMDados &dados, TFuncCalc_DM &calc)
{
    auto *lotes = new AbaLotes(tela, dados, calc);
    tela.PageControl2->insertTab(1, lotes, QStringLiteral("Lançamentos"));
    tela.PageControl2->addTab(new AbaGerarFixos(tela, dados), QStringLiteral("Gerar Fixos"));
    QObject::connect(tela.PageControl2, &QTabWidget::currentChanged, lotes, [lotes, &tela](int) {
        if (tela.PageControl2->currentWidget() == lotes)
            guarded([&] { lotes->abre(); });
    });
}

} // namespace zuzaz
