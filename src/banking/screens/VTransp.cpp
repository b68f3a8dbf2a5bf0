#include "VTransp.h"

#include "PrintPedVT.h"

#include "banking/ValeTransporte.h"
#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Manutencao.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QButtonGroup>
#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

Field &campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome));
}

void legenda(MaintenanceBar *barra, const QString &salvar, const QString &cancelar)
{
    barra->BTNovo->setText(S("Novo"));
    barra->BTAlterar->setText(S("Altera"));
    barra->BTExcluir->setText(S("Exclui"));
    barra->BTSalvar->setText(salvar);
    barra->BTCancelar->setText(cancelar);
}

} // namespace

TFR_VTransp::TFR_VTransp(TDMDados &dados, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
{
    setObjectName(S("FR_VTransp"));
    setWindowTitle(S("TOLV - Vale Transporte"));
    db::Connection &c = dados.TOLV.connection();

    Vales_CDS = new ClientDataSet(S("Vales_CDS"), this);
    Vales_CDS->setConnection(&c);
    Vales_CDS->setCommandText(S("SELECT VALETRANSP.*, FUNCIONARIOS.NOME, FUNCIONARIOS.CPF, FUNCIONARIOS.CARTAOVT "
                                "FROM VALETRANSP INNER JOIN FUNCIONARIOS ON (FUNCIONARIOS.CODIGO = VALETRANSP.CODIGO "
                                "AND FUNCIONARIOS.EMP = VALETRANSP.EMPRESA) "
                                "WHERE VALETRANSP.MESANO = :wmes AND VALETRANSP.EMPRESA = :wemp "
                                "ORDER BY VALETRANSP.CODIGO, VALETRANSP.REGISTRO"));
    Vales_CDS->setUpdateTable(S("VALETRANSP"));
    Vales_CDS->setKeyFields(S("REGISTRO"));
    Vales_CDS->persistentField(S("CUSTO")).setDisplayFormat(S("#,##0.00"));
    m_dsVales = new DataSource(Vales_CDS, this);

    Conducao_CDS = new ClientDataSet(S("Conducao_CDS"), this);
    Conducao_CDS->setConnection(&c);
    Conducao_CDS->setCommandText(S("SELECT * FROM VALE_CONDUCAO ORDER BY CODIGO"));
    Conducao_CDS->setUpdateTable(S("VALE_CONDUCAO"));
    Conducao_CDS->setKeyFields(S("CODIGO"));
    Conducao_CDS->persistentField(S("VALOR_UM")).setDisplayFormat(S("#,##0.00"));
    m_dsConducao = new DataSource(Conducao_CDS, this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // "Vales"
    auto *abaVales = new QWidget;
    auto *gbMes = new QGroupBox(S("Meês"), abaVales);
    RadioGroup1 = new QButtonGroup(this);
    auto *mesLayout = new QHBoxLayout(gbMes);
    const char *meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    for (int i = 0; i < 12; ++i) {
        auto *r = new QRadioButton(QString::fromLatin1(meses[i]), gbMes);
        RadioGroup1->addButton(r, i + 1);
        mesLayout->addWidget(r);
    }
    SpinEdit1 = new QSpinBox(abaVales);
    SpinEdit1->setObjectName(S("SpinEdit1"));
    SpinEdit1->setRange(1900, 2999);
    mesLayout->addSpacing(12);
    mesLayout->addWidget(new QLabel(S("Ano"), gbMes));
    mesLayout->addWidget(SpinEdit1);

    DBGrid1 = new DBGrid(m_dsVales, abaVales);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 60);
    DBGrid1->addColumn(S("CARTAOVT"), S("Cartão"), 120);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 280);
    DBGrid1->addColumn(S("QUANT"), S("1º Quinz"), 70);
    DBGrid1->addColumn(S("QUANT2"), S("2º Quinz"), 70);
    DBGrid1->addColumn(S("CUSTO"), S("Custo"), 90);
    DBGrid1->setReadOnly(true);

    EdQuant = new DBEdit(m_dsVales, S("QUANT"), abaVales);
    EdQuant->setObjectName(S("EdQuant"));
    EdQuant2 = new DBEdit(m_dsVales, S("QUANT2"), abaVales);
    EdQuant2->setObjectName(S("EdQuant2"));
    EdDias = new DBEdit(m_dsVales, S("NDIAS"), abaVales);
    EdDias->setObjectName(S("EdDias"));
    EdCartao = new QLineEdit(abaVales);
    EdCartao->setObjectName(S("EdCartao"));
    auto *rotuloCartao = new QLabel(S("Cartão "), abaVales);
    auto *campos = new QHBoxLayout;
    for (auto [rotulo, edit] : {std::pair<QString, QWidget *>{S("1º Quinz"), EdQuant}, {S("2º Quinz"), EdQuant2},
                                {S("Dias"), EdDias}}) {
        campos->addWidget(new QLabel(rotulo, abaVales));
        campos->addWidget(edit);
    }
    campos->addWidget(rotuloCartao);
    campos->addWidget(EdCartao);
    campos->addStretch();
    connect(EdCartao, &QLineEdit::editingFinished, this, [this] {
        if (EdCartao->isVisible())
            EdDias->setFocus();
    });

    PainelBotoes = new QWidget(abaVales);
    PainelBotoes->setObjectName(S("PainelBotoes"));
    Barra = new MaintenanceBar(m_dsVales, PainelBotoes);
    Barra->setObjectName(S("Barra"));
    legenda(Barra, S("Salva"), S("Cancela"));
    BTImprimir = Barra->addButton(S("BTImprimir"), S("Imprimir"), MaintenanceBar::Shown::WhileBrowsing);
    BTExportar = Barra->addButton(S("BTExportar"), S("Exportar"), MaintenanceBar::Shown::WhileBrowsing);
    Edit2 = new QLineEdit(PainelBotoes);
    Edit2->setObjectName(S("Edit2"));
    BTDuplicar = new QPushButton(S("Duplicar"), PainelBotoes);
    BTDuplicar->setObjectName(S("BTDuplicar"));
    BTDuplicar->setAutoDefault(false);
    auto *arquivo = new QHBoxLayout;
    arquivo->addWidget(new QLabel(S("Pasta Para Gerar Arquivo"), PainelBotoes));
    arquivo->addWidget(Edit2, 1);
    arquivo->addWidget(BTDuplicar);
    auto *painelLayout = new QVBoxLayout(PainelBotoes);
    painelLayout->setContentsMargins(0, 0, 0, 0);
    painelLayout->addWidget(Barra);
    painelLayout->addLayout(arquivo);
    PainelBotoes->hide();

    auto *valesLayout = new QVBoxLayout(abaVales);
    valesLayout->addWidget(gbMes);
    valesLayout->addWidget(DBGrid1, 1);
    valesLayout->addLayout(campos);
    valesLayout->addWidget(PainelBotoes);
    PageControl1->addTab(abaVales, S("Vales"));

    CadastroPadrao &cv = Barra->cadastro();
    cv.enableWhileBrowsing(DBGrid1);
    cv.enableWhileBrowsing(gbMes);
    cv.enableWhileEditing(EdQuant);
    cv.enableWhileEditing(EdQuant2);
    cv.enableWhileEditing(EdDias);
    cv.setBefore(CadastroPadrao::Novo, [this] { return antesNovo(); });
    cv.setAction(CadastroPadrao::Novo, [this] { novoVale(); });
    cv.setBefore(CadastroPadrao::Salvar, [this] { return antesSalvar(); });
    cv.setAfter(CadastroPadrao::Salvar, [this] {
        Vales_CDS->refresh();
        EdCartao->hide();
    });
    cv.setAfter(CadastroPadrao::Cancelar, [this] { EdCartao->hide(); });
    cv.setAction(CadastroPadrao::Excluir, [this] { excluiVale(); });
    EdCartao->hide();
    rotuloCartao->setVisible(false);
    connect(&cv, &CadastroPadrao::actionDone, this, [this, rotuloCartao] { rotuloCartao->setVisible(EdCartao->isVisibleTo(this)); });

    // "Condução"
    auto *abaConducao = new QWidget;
    DBGrid2 = new DBGrid(m_dsConducao, abaConducao);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("CODIGO"), S("Código"), 60);
    DBGrid2->addColumn(S("DESCRICAO"), S("Descrição"), 300);
    DBGrid2->addColumn(S("VALOR_UM"), S("Valor Unit"), 90);
    DBGrid2->setReadOnly(true);
    EdDescricao = new DBEdit(m_dsConducao, S("DESCRICAO"), abaConducao);
    EdDescricao->setObjectName(S("EdDescricao"));
    EdValorUm = new DBEdit(m_dsConducao, S("VALOR_UM"), abaConducao);
    EdValorUm->setObjectName(S("EdValorUm"));
    auto *form = new QFormLayout;
    form->addRow(S("Nome"), EdDescricao);
    form->addRow(S("Valor Unit"), EdValorUm);
    BarraConducao = new MaintenanceBar(m_dsConducao, abaConducao);
    BarraConducao->setObjectName(S("BarraConducao"));
    legenda(BarraConducao, S("Salva"), S("Calcela"));
    auto *conducaoLayout = new QVBoxLayout(abaConducao);
    conducaoLayout->addWidget(DBGrid2, 1);
    conducaoLayout->addLayout(form);
    conducaoLayout->addWidget(BarraConducao);
    PageControl1->addTab(abaConducao, S("Condução"));

    CadastroPadrao &cc = BarraConducao->cadastro();
    cc.enableWhileBrowsing(DBGrid2);
    cc.enableWhileEditing(EdDescricao);
    cc.enableWhileEditing(EdValorUm);
    cc.setAfter(CadastroPadrao::Novo, [this] { EdDescricao->setFocus(); });
    cc.setBefore(CadastroPadrao::Excluir, [this] { return antesExcluirConducao(); });
    cc.setAfter(CadastroPadrao::Salvar, [this] { Conducao_CDS->refresh(); });

    BTFechar = new QPushButton(S("&Fechar"), this);
    BTFechar->setObjectName(S("BTFechar"));
    BTFechar->setAutoDefault(false);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(820, 560);

    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int mes) { guarded([&] { escolheMes(mes); }); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
        if (RadioGroup1->checkedId() > 0)
            guarded([&] { escolheMes(RadioGroup1->checkedId()); });
    });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([&] { BTImprimirClick(); }); });
    connect(BTExportar, &QPushButton::clicked, this, [this] { guarded([&] { BTExportarClick(); }); });
    connect(BTDuplicar, &QPushButton::clicked, this, [this] { guarded([&] { BTDuplicarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([&] { BTFecharClick(); }); });
}

TFR_VTransp::~TFR_VTransp() = default;

void TFR_VTransp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_VTransp::FormShow()
{
    const Sessao &s = sessao();
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    // The finder offers the company's active employees; the dataset is the shared one (the
    // employee record may be open beneath), so only its filter changes, given back on closing.
    if (!func.active()) {
        func.paramByName(S("WEMP")).setAsInteger(s.CodEmpresa);
        func.open();
    }
    m_filtroAnterior = func.filter();
    m_filtradoAnterior = func.filtered();
    m_filtroGuardado = true;
    func.setFilter(S("CODAFT = 0"));
    func.setFiltered(true);
    Conducao_CDS->close();
    Conducao_CDS->open();
    const int ano = s.MesAno.mid(2, 4).toInt();
    const QSignalBlocker bloqueio(SpinEdit1);
    SpinEdit1->setValue(ano > 0 ? ano : QDate::currentDate().year());
}

void TFR_VTransp::escolheMes(int mes)
{
    if (mes < 1 || mes > 12)
        return;
    if (auto *b = RadioGroup1->button(mes); b && !b->isChecked())
        b->setChecked(true);
    m_mesAno = StrZero(mes, 2) + QString::number(SpinEdit1->value());
    Vales_CDS->close();
    Vales_CDS->paramByName(S("wmes")).setAsString(m_mesAno);
    Vales_CDS->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    Vales_CDS->open();
    PainelBotoes->show();
}

std::optional<int> TFR_VTransp::pesquisaFuncionario()
{
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    const int r = openScreen(S("TFR_PesquisaFunc"), this);
    if (r == mrCancel || !func.active() || func.isEmpty())
        return std::nullopt;
    return int(campo(func, "CODIGO").asInteger());
}

bool TFR_VTransp::antesNovo()
{
    if (m_mesAno.isEmpty())
        return false;
    if (!verificaAcesso(Operacao::Incluir, S("VALETRANSP"), Vales_CDS))
        return false;
    const std::optional<int> escolhido = escolheFuncionario ? escolheFuncionario() : pesquisaFuncionario();
    if (!escolhido)
        return false;
    db::Connection &c = m_dados.TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    const QString recusa = RecusaNovoValeTransporte(c, empresa, *escolhido, m_mesAno);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return false;
    }
    const auto f = c.execute(S("SELECT NOME, CPF, CARTAOVT FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                             {*escolhido, empresa});
    m_novoFuncionario = *escolhido;
    m_novoTemCartao = !f.rows.empty() && !f.rows[0][2].toString().trimmed().isEmpty();
    return true;
}

void TFR_VTransp::novoVale()
{
    Vales_CDS->append();
    campo(*Vales_CDS, "CODIGO").setAsInteger(m_novoFuncionario);
    campo(*Vales_CDS, "EMPRESA").setAsInteger(sessao().CodEmpresa);
    campo(*Vales_CDS, "MESANO").setAsString(m_mesAno);
    campo(*Vales_CDS, "QUANT").setAsInteger(0);
    campo(*Vales_CDS, "QUANT2").setAsInteger(0);
    campo(*Vales_CDS, "NDIAS").setAsInteger(0);
    EdCartao->clear();
    EdCartao->setVisible(!m_novoTemCartao);
    if (m_novoTemCartao)
        EdQuant->setFocus();
    else
        EdCartao->setFocus();
}

bool TFR_VTransp::antesSalvar()
{
    ClientDataSet &v = *Vales_CDS;
    const Currency unitario = CustoUnitarioVT(m_dados.TOLV.connection(), sessao().CodEmpresa);
    campo(v, "CUSTO").setAsCurrency(CustoValeTransporte(int(campo(v, "QUANT").asInteger()),
                                                        int(campo(v, "QUANT2").asInteger()), unitario));
    return true;
}

void TFR_VTransp::excluiVale()
{
    if (Vales_CDS->isEmpty())
        return;
    Vales_CDS->deleteRecord();
    Vales_CDS->applyUpdates(0);
}

bool TFR_VTransp::antesExcluirConducao()
{
    if (Conducao_CDS->isEmpty())
        return false;
    const auto r = m_dados.TOLV.connection().execute(S("SELECT COUNT(*) FROM VALETRANSP WHERE ID_CONDUCAO = ?"),
                                                     {campo(*Conducao_CDS, "CODIGO").value()});
    if (!r.rows.empty() && r.rows[0][0].toInt() > 0) {
        ShowMessage(S("Existe lançamentos para este condutor"));
        return false;
    }
    return true;
}

void TFR_VTransp::BTImprimirClick()
{
    if (m_mesAno.isEmpty() || !Vales_CDS->active() || Vales_CDS->isEmpty()) {
        ShowMessage(S("Escolha o lançamento do funcionário cujo pedido será impresso."));
        return;
    }
    ClientDataSet pedidos(S("PedidoVT_CDS"));
    pedidos.setConnection(&m_dados.TOLV.connection());
    pedidos.setCommandText(ConsultaPedidoConcessaoVT());
    pedidos.paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    pedidos.paramByName(S("wmes")).setAsString(m_mesAno);
    pedidos.paramByName(S("wcod")).setAsInteger(campo(*Vales_CDS, "CODIGO").asInteger());
    pedidos.open();
    TFR_PrintPedVT impressao(&pedidos);
    if (mostraPedido)
        mostraPedido(impressao);
    else
        impressao.RLReport1->preview();
}

void TFR_VTransp::BTExportarClick()
{
    if (m_mesAno.isEmpty())
        return;
    const QString caminho = QFileDialog::getSaveFileName(this, S("Exportar"), Edit2->text());
    if (caminho.isEmpty())
        return;
    Edit2->setText(caminho);
    Exportar(caminho);
}

void TFR_VTransp::Exportar(const QString &caminho)
{
    const auto pedidos = PedidosValeTransporte(m_dados.TOLV.connection(), sessao().CodEmpresa, m_mesAno);
    const QString erro = GravaPedidoValeTransporte(caminho, pedidos);
    if (!erro.isEmpty()) {
        ShowMessage(S("Não foi possível gravar o arquivo ") + caminho + S(": ") + erro);
        return;
    }
    ShowMessage(S("Arquivo gravado com sucesso"));
}

void TFR_VTransp::BTDuplicarClick()
{
    if (m_mesAno.isEmpty())
        return;
    const int copiados = DuplicaValesTransporte(m_dados.TOLV.connection(), sessao().CodEmpresa, m_mesAno);
    const QString destino = MesSeguinteVT(m_mesAno);
    ShowMessage(QString::number(copiados) + S(" lançamento(s) copiado(s) para ") + destino.left(2) + S("/") +
                destino.mid(2));
}

void TFR_VTransp::BTFecharClick()
{
    done(mrCancel);
}

void TFR_VTransp::done(int resultado)
{
    if (m_filtroGuardado) {
        m_filtroGuardado = false;
        ClientDataSet &func = *m_dados.CDS_Funcionarios;
        func.setFilter(m_filtroAnterior);
        func.setFiltered(m_filtradoAnterior);
        if (func.active())
            guarded([&] { func.refresh(); });
    }
    QDialog::done(resultado);
}

} // namespace zuzaz
