#include "CadVT.h"

#include "PrintVtransp.h"

#include "banking/ValeTransporte.h"
#include "banking/ValeTransporteFornecedor.h"
#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

const char *const Meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

QComboBox *comboMeses(QWidget *pai, const char *nome)
{
    auto *cb = new QComboBox(pai);
    cb->setObjectName(QString::fromLatin1(nome));
    for (const char *m : Meses)
        cb->addItem(S(m));
    return cb;
}

QSpinBox *ano(QWidget *pai, const char *nome)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(1990, 2999);
    return s;
}

} // namespace

TFR_CadVT::TFR_CadVT(TDMDados &dados, QWidget *parent)
    : QDialog(parent), m_dados(dados)
{
    setObjectName(S("FR_CadVT"));
    setWindowTitle(S("TOLV - Cadastro de Empreas Vale Trnasportes"));
    db::Connection &c = dados.TOLV.connection();

    Fornec_CDS = new ClientDataSet(S("Fornec_CDS"), this);
    Fornec_CDS->setConnection(&c);
    Fornec_CDS->setCommandText(S("SELECT * FROM EMP_TRANSP ORDER BY NOME"));
    Fornec_CDS->setUpdateTable(S("EMP_TRANSP"));
    Fornec_CDS->setKeyFields(S("CODIGO"));
    Fornec_CDS->persistentField(S("CUSTO")).setDisplayFormat(S("#,##0.00"));
    auto *dsFornec = new DataSource(Fornec_CDS, this);

    Vales_CDS = new ClientDataSet(S("Vales_CDS"), this);
    Vales_CDS->setConnection(&c);
    Vales_CDS->setCommandText(ConsultaValesFornecedor());
    Vales_CDS->setUpdateTable(S("VALETRANSP"));
    Vales_CDS->setKeyFields(S("REGISTRO"));
    Vales_CDS->persistentField(S("CUSTO")).setDisplayFormat(S("#,##0.00"));
    auto *dsVales = new DataSource(Vales_CDS, this);

    auto edita = [](DataSource *ds, QWidget *pai, const char *nome, const char *campo) {
        auto *e = new DBEdit(ds, QString::fromLatin1(campo), pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // "Empresas"
    auto *abaEmp = new QWidget;
    abaEmp->setObjectName(S("TabEmpresas"));
    DBGrid1 = new DBGrid(dsFornec, abaEmp);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 60);
    DBGrid1->addColumn(S("CNPJ"), S("CNPJ"), 120);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 260);
    DBGrid1->addColumn(S("CUSTO"), S("Custo Passagem"), 100);
    DBGrid1->setReadOnly(true);
    EdCNPJ = edita(dsFornec, abaEmp, "EdCNPJ", "CNPJ");
    EdCNPJ->setEditMask(S("00.000.000/0000-00;0;_"));
    EdNome = edita(dsFornec, abaEmp, "EdNome", "NOME");
    EdContato = edita(dsFornec, abaEmp, "EdContato", "CONTATO");
    EdFone = edita(dsFornec, abaEmp, "EdFone", "FONE");
    EdEmail = edita(dsFornec, abaEmp, "EdEmail", "EMAIL");
    EdCusto = edita(dsFornec, abaEmp, "EdCusto", "CUSTO");
    auto *fe = new QGridLayout;
    const std::pair<const char *, QWidget *> camposEmp[] = {{"CNPJ", EdCNPJ},   {"Nome", EdNome},     {"Contato", EdContato},
                                                           {"Fone", EdFone},   {"E-mail", EdEmail}, {"Custo Passagem", EdCusto}};
    int i = 0;
    for (const auto &[rotulo, w] : camposEmp) {
        fe->addWidget(new QLabel(S(rotulo), abaEmp), (i / 3) * 2, i % 3);
        fe->addWidget(w, (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    Incluir = botaoNomeado(abaEmp, "Incluir", S("Incluir"));
    Alterar = botaoNomeado(abaEmp, "Alterar", S("Alterar"));
    Excluir = botaoNomeado(abaEmp, "Excluir", S("Excluir"));
    Salvar = botaoNomeado(abaEmp, "Salvar", S("Salvar"));
    Cancelar = botaoNomeado(abaEmp, "Cancelar", S("Cancelar"));
    auto *be = new QHBoxLayout;
    for (QPushButton *b : {Incluir, Alterar, Excluir, Salvar, Cancelar})
        be->addWidget(b);
    be->addStretch();
    auto *le = new QVBoxLayout(abaEmp);
    le->addWidget(DBGrid1, 1);
    le->addLayout(fe);
    le->addLayout(be);

    // "Vale Transporte"
    auto *abaVT = new QWidget;
    abaVT->setObjectName(S("TabVale"));
    CBFornecedor = new QComboBox(abaVT);
    CBFornecedor->setObjectName(S("CBFornecedor"));
    CBFornecedor->setMinimumWidth(240);
    CBMes = comboMeses(abaVT, "CBMes");
    SpinAno = ano(abaVT, "SpinAno");
    BTExecutar = botaoNomeado(abaVT, "BTExecutar", S("Executar"));
    auto *sel = new QHBoxLayout;
    sel->addWidget(new QLabel(S("Empresa Fornecedora"), abaVT));
    sel->addWidget(CBFornecedor);
    sel->addWidget(new QLabel(S("Mês"), abaVT));
    sel->addWidget(CBMes);
    sel->addWidget(SpinAno);
    sel->addWidget(BTExecutar);
    sel->addStretch();
    DBGrid2 = new DBGrid(dsVales, abaVT);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("CODIGO"), S("Matric"), 60);
    DBGrid2->addColumn(S("NOME"), S("Nome"), 260);
    DBGrid2->addColumn(S("DIAS"), S("Dias Mês"), 70);
    DBGrid2->addColumn(S("QTDDIA"), S("Qt. Dia"), 60);
    DBGrid2->addColumn(S("QUANT"), S("Quant"), 60);
    DBGrid2->addColumn(S("CUSTO"), S("Custo"), 90);
    DBGrid2->addColumn(S("GRUPO"), S("Grupo"), 70);
    DBGrid2->setReadOnly(true);
    EdDias = edita(dsVales, abaVT, "EdDias", "DIAS");
    EdQtdDia = edita(dsVales, abaVT, "EdQtdDia", "QTDDIA");
    EdQuant = edita(dsVales, abaVT, "EdQuant", "QUANT");
    auto *fv = new QHBoxLayout;
    for (const auto &[rotulo, w] : {std::pair<const char *, QWidget *>{"Dias Mês", EdDias}, {"Qt. Dia", EdQtdDia},
                                    {"Quant", EdQuant}}) {
        fv->addWidget(new QLabel(S(rotulo), abaVT));
        fv->addWidget(w);
    }
    fv->addStretch();
    BTNovo = botaoNomeado(abaVT, "BTNovo", S("&Novo"));
    BTAlterar = botaoNomeado(abaVT, "BTAlterar", S("&Alterar"));
    BTSalvar = botaoNomeado(abaVT, "BTSalvar", S("&Salvar"));
    BTExcluir = botaoNomeado(abaVT, "BTExcluir", S("&Excluir"));
    BTCancelar = botaoNomeado(abaVT, "BTCancelar", S("Cancelar"));
    BTAtualiza = botaoNomeado(abaVT, "BTAtualiza", S("Atualiza Custo"));
    BTImprimir = botaoNomeado(abaVT, "BTImprimir", S("&Imprimir"));
    BTFechar = botaoNomeado(this, "BTFechar", S("&Fechar"));
    auto *bv = new QHBoxLayout;
    for (QPushButton *b : {BTNovo, BTAlterar, BTSalvar, BTExcluir, BTCancelar, BTAtualiza, BTImprimir})
        bv->addWidget(b);
    bv->addStretch();
    GBDuplica = new QGroupBox(S("Duplicar Para Mês e Ano"), abaVT);
    GBDuplica->setObjectName(S("GBDuplica"));
    CBMesOrigem = comboMeses(GBDuplica, "CBMesOrigem");
    SpinAnoOrigem = ano(GBDuplica, "SpinAnoOrigem");
    BTDuplica = botaoNomeado(GBDuplica, "BTDuplica", S("Executar"));
    auto *ld = new QHBoxLayout(GBDuplica);
    ld->addWidget(new QLabel(S("Copiar os lançamentos de"), GBDuplica));
    ld->addWidget(CBMesOrigem);
    ld->addWidget(SpinAnoOrigem);
    ld->addWidget(BTDuplica);
    ld->addStretch();
    GBDuplica->hide();
    auto *lv = new QVBoxLayout(abaVT);
    lv->addLayout(sel);
    lv->addWidget(DBGrid2, 1);
    lv->addLayout(fv);
    lv->addLayout(bv);
    lv->addWidget(GBDuplica);

    PageControl1->addTab(abaVT, S("Vale Transporte"));
    PageControl1->addTab(abaEmp, S("Empresas"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(PageControl1, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    raiz->addLayout(rodape);
    resize(900, 560);

    // the month after the one being calculated
    const QString mes = sessao().MesAno;
    const QDate seguinte = QDate(mes.mid(2, 4).toInt(), qBound(1, mes.left(2).toInt(), 12), 1).addMonths(1);
    CBMes->setCurrentIndex(seguinte.month() - 1);
    SpinAno->setValue(seguinte.year());
    CBMesOrigem->setCurrentIndex(QDate(seguinte).addMonths(-1).month() - 1);
    SpinAnoOrigem->setValue(QDate(seguinte).addMonths(-1).year());

    m_fornecedores = new CadastroPadrao(dsFornec, this);
    m_fornecedores->setButton(CadastroPadrao::Novo, Incluir);
    m_fornecedores->setButton(CadastroPadrao::Alterar, Alterar);
    m_fornecedores->setButton(CadastroPadrao::Excluir, Excluir);
    m_fornecedores->setButton(CadastroPadrao::Salvar, Salvar);
    m_fornecedores->setButton(CadastroPadrao::Cancelar, Cancelar);
    m_fornecedores->setBefore(CadastroPadrao::Excluir, [this] {
        const QString recusa = RecusaExcluiFornecedor(m_dados.TOLV.connection(),
                                                      int(Fornec_CDS->fieldByName(S("CODIGO")).asInteger()));
        if (!recusa.isEmpty())
            ShowMessage(recusa);
        return recusa.isEmpty();
    });
    m_fornecedores->setAfter(CadastroPadrao::Novo, [this] { EdCNPJ->setFocus(); });
    auto recarrega = [this] { carregaFornecedores(); };
    m_fornecedores->setAfter(CadastroPadrao::Salvar, recarrega);
    m_fornecedores->setAfter(CadastroPadrao::Excluir, recarrega);

    m_vales = new CadastroPadrao(dsVales, this);
    m_vales->setButton(CadastroPadrao::Novo, BTNovo);
    m_vales->setButton(CadastroPadrao::Alterar, BTAlterar);
    m_vales->setButton(CadastroPadrao::Salvar, BTSalvar);
    m_vales->setButton(CadastroPadrao::Excluir, BTExcluir);
    m_vales->setButton(CadastroPadrao::Cancelar, BTCancelar);
    m_vales->showWhileBrowsing(BTAtualiza);
    m_vales->showWhileBrowsing(BTImprimir);
    m_vales->enableWhileBrowsing(DBGrid2);
    m_vales->setBefore(CadastroPadrao::Novo, [this] { return antesNovo(); });
    m_vales->setAfter(CadastroPadrao::Novo, [this] {
        ClientDataSet &v = *Vales_CDS;
        v.fieldByName(S("CODIGO")).setValue(m_novoFuncionario);
        v.fieldByName(S("EMPRESA")).setValue(sessao().CodEmpresa);
        v.fieldByName(S("CODEMP")).setValue(fornecedor());
        v.fieldByName(S("MESANO")).setValue(mesAno());
        EdDias->setFocus();
    });
    m_vales->setBefore(CadastroPadrao::Salvar, [this] { return antesSalvar(); });
    // the copy is offered only while the month has no entries
    m_vales->setAfter(CadastroPadrao::Salvar, [this] {
        Vales_CDS->refresh();
        GBDuplica->setVisible(Vales_CDS->isEmpty());
    });
    m_vales->setAfter(CadastroPadrao::Excluir, [this] { GBDuplica->setVisible(Vales_CDS->isEmpty()); });

    connect(BTExecutar, &QPushButton::clicked, this, [this] { guarded([&] { BTExecutarClick(); }); });
    onExit(EdQtdDia, [this] { EdQtdDiaExit(); });
    connect(BTAtualiza, &QPushButton::clicked, this, [this] { guarded([&] { BTAtualizaClick(); }); });
    connect(BTImprimir, &QPushButton::clicked, this, [this] { guarded([&] { BTImprimirClick(); }); });
    connect(BTDuplica, &QPushButton::clicked, this, [this] { guarded([&] { BTDuplicaClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::reject);

    guarded([&] {
        Fornec_CDS->open();
        carregaFornecedores();
        m_vales->updateState();
        m_fornecedores->updateState();
        for (QPushButton *b : {BTNovo, BTAlterar, BTExcluir, BTAtualiza, BTImprimir})
            b->setEnabled(false);
    });
}

QString TFR_CadVT::mesAno() const
{
    return StrZero(CBMes->currentIndex() + 1, 2) + StrZero(SpinAno->value(), 4);
}

int TFR_CadVT::fornecedor() const
{
    return CBFornecedor->currentData().toInt();
}

void TFR_CadVT::carregaFornecedores()
{
    const int atual = fornecedor();
    CBFornecedor->clear();
    for (const auto &l : m_dados.TOLV.connection().execute(S("SELECT CODIGO, NOME FROM EMP_TRANSP ORDER BY NOME")).rows)
        CBFornecedor->addItem(l[1].toString().trimmed(), l[0].toInt());
    const int i = CBFornecedor->findData(atual);
    CBFornecedor->setCurrentIndex(i >= 0 ? i : (CBFornecedor->count() > 0 ? 0 : -1));
}

// The supplier's entries of the month chosen; an empty month offers the copy of another.
void TFR_CadVT::BTExecutarClick()
{
    if (fornecedor() <= 0) {
        ShowMessage(S("Cadastre e escolha a empresa fornecedora."));
        return;
    }
    ClientDataSet &v = *Vales_CDS;
    v.close();
    v.paramByName(S("wmes")).setAsString(mesAno());
    v.paramByName(S("wforn")).setAsInteger(fornecedor());
    v.paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
    v.open();
    GBDuplica->setVisible(v.isEmpty());
    for (QPushButton *b : {BTNovo, BTAlterar, BTExcluir, BTAtualiza, BTImprimir})
        b->setEnabled(true);
    m_vales->updateState();
}

bool TFR_CadVT::antesNovo()
{
    if (!Vales_CDS->active())
        return false;
    std::optional<int> escolhido;
    if (escolheFuncionario) {
        escolhido = escolheFuncionario();
    } else {
        ClientDataSet &func = *m_dados.CDS_Funcionarios;
        if (!func.active()) {
            func.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
            func.open();
        }
        if (openScreen(S("TFR_PesquisaFunc"), this) != mrCancel && func.active() && !func.isEmpty())
            escolhido = int(func.fieldByName(S("CODIGO")).asInteger());
    }
    if (!escolhido)
        return false;
    // one voucher row per employee and month, whichever register wrote it
    const QString recusa = RecusaNovoValeTransporte(m_dados.TOLV.connection(), sessao().CodEmpresa, *escolhido, mesAno());
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return false;
    }
    m_novoFuncionario = *escolhido;
    return true;
}

void TFR_CadVT::EdQtdDiaExit()
{
    ClientDataSet &v = *Vales_CDS;
    if (!m_vales->editing())
        return;
    v.fieldByName(S("QUANT")).setValue(QuantidadeValesFornecedor(int(v.fieldByName(S("DIAS")).asInteger()),
                                                                 int(v.fieldByName(S("QTDDIA")).asInteger())));
}

// The cost at the supplier's fare, the employee's voucher group, and the days of the month
// as the voucher row's days.
bool TFR_CadVT::antesSalvar()
{
    ClientDataSet &v = *Vales_CDS;
    db::Connection &c = m_dados.TOLV.connection();
    const int quant = int(v.fieldByName(S("QUANT")).asInteger());
    v.fieldByName(S("CUSTO")).setAsCurrency(CustoValeFornecedor(quant, CustoPassagemFornecedor(c, fornecedor())));
    const auto g = c.execute(S("SELECT GRUPOVT FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                             {v.fieldByName(S("CODIGO")).value(), v.fieldByName(S("EMPRESA")).value()});
    v.fieldByName(S("GRUPO")).setValue(g.rows.empty() ? QVariant() : g.rows[0][0]);
    v.fieldByName(S("NDIAS")).setValue(v.fieldByName(S("DIAS")).value());
    return true;
}

void TFR_CadVT::BTAtualizaClick()
{
    if (!Vales_CDS->active())
        return;
    AtualizaCustoFornecedor(m_dados.TOLV.connection(), sessao().CodEmpresa, fornecedor(), mesAno());
    Vales_CDS->refresh();
}

void TFR_CadVT::BTImprimirClick()
{
    if (!Vales_CDS->active())
        return;
    const auto volta = Vales_CDS->bookmark();
    TFR_PrintVtransp form(Vales_CDS, m_dados.CDS_Empresa);
    form.RLLabel2->setCaption(S("PARA O MÊS:") + QLatin1Char(' ') + mesAno().left(2) + QLatin1Char('/') + mesAno().mid(2));
    form.RLReport1->preview();
    Vales_CDS->gotoBookmark(volta);
}

void TFR_CadVT::BTDuplicaClick()
{
    if (!Vales_CDS->active() || fornecedor() <= 0)
        return;
    const QString origem = StrZero(CBMesOrigem->currentIndex() + 1, 2) + StrZero(SpinAnoOrigem->value(), 4);
    if (origem == mesAno())
        return;
    const int n = DuplicaValesFornecedor(m_dados.TOLV.connection(), sessao().CodEmpresa, fornecedor(), origem, mesAno());
    ShowMessage(S("%1 lançamentos copiados de %2/%3.").arg(n).arg(origem.left(2), origem.mid(2)));
    BTExecutarClick();
}

} // namespace zuzaz
