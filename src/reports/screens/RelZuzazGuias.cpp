#include "RelZuzazGuias.h"
#include "PrintDARF.h"

#include "data/Dados.h"
#include "data/ParametrosSistema.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "reports/DMRelatorios.h"
#include "reports/GuiasRecolhimento.h"
#include "reports/RegrasRelZuzaz.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

const char *const Aviso[] = {
    "É vedado o recolhimento  de  tributos  e  contribuições  administrados pela Secretária da",
    "Receita   Federal  cujo   valor  total  seja  inferior  a   R$  10,00,  Ocorrendo   tal   situação, ",
    "adicione esse valor ao tributo/contribuição de mesmo código de períodos subsequentes, ",
    "até que o total seja igual ou superior a R$ 10,00.",
};

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QVariantMap linha(const ClientDataSet *cds)
{
    QVariantMap m;
    if (!cds || !cds->active() || cds->isEmpty())
        return m;
    for (int i = 0; i < cds->fieldCount(); ++i)
        m.insert(cds->field(i).fieldName(), cds->field(i).value());
    return m;
}

QVariantMap empresaAtual()
{
    QVariantMap m = DMDados ? linha(DMDados->CDS_Empresa) : QVariantMap();
    return m;
}

bool editando(const ClientDataSet *cds)
{
    return cds->state() == DataSetState::Edit || cds->state() == DataSetState::Insert;
}

} // namespace

AbaGuiasDarf::AbaGuiasDarf(QTabWidget *abas, QWidget *pagina) : QObject(pagina), m_pagina(pagina)
{
    setObjectName(QStringLiteral("AbaGuiasDarf"));
    Guias_CDS = new ClientDataSet(QStringLiteral("Guias_CDS"), this);
    ConfiguraGuias(*Guias_CDS, DMDados ? &DMDados->TOLV.connection() : nullptr);
    for (const char *f : {"IRRF_BASE", "PIS_BASE", "IRRF_VALOR", "PIS_VALOR", "IRRF_MULTA", "PIS_MULTA", "IRRF_JUROS",
                          "PIS_JUROS", "IRRF_TOTAL", "PIS_TOTAL", "VL_PREST", "IRRF_PREST"})
        Guias_CDS->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
    Guias_DS = new DataSource(Guias_CDS, this);

    DARF_CDS = new ClientDataSet(QStringLiteral("DARF_CDS"), this);
    DARF_CDS->addFieldDef(QStringLiteral("PERIODO"), FieldType::Date);
    DARF_CDS->addFieldDef(QStringLiteral("CNPJ"), FieldType::String, 14);
    DARF_CDS->addFieldDef(QStringLiteral("CODREC"), FieldType::String, 4);
    DARF_CDS->addFieldDef(QStringLiteral("NUMREF"), FieldType::String, 15);
    DARF_CDS->addFieldDef(QStringLiteral("VENCTO"), FieldType::Date);
    for (const char *f : {"VALOR", "JUROS", "MULTA"})
        DARF_CDS->addFieldDef(QString::fromLatin1(f), FieldType::Currency);
    for (const char *f : {"NOME", "LINHA1", "LINHA2", "LINHA3"})
        DARF_CDS->addFieldDef(QString::fromLatin1(f), FieldType::String, 100);
    DARF_CDS->addFieldDef(QStringLiteral("VLTOTAL"), FieldType::Currency);
    DARF_CDS->createDataSet();
    DARF_DS = new DataSource(DARF_CDS, this);

    RadioGroup3 = new DBRadioGroup(QStringLiteral("Tipo de DARF"), pagina);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RadioGroup3->setItems(TiposDarf());
    GerGuia = botao(pagina, "GerGuia", QStringLiteral("Gerar"));
    ImpGuia = botao(pagina, "ImpGuia", QStringLiteral("Imprimir DARF"));
    CalGuia = botao(pagina, "CalGuia", QStringLiteral("Calcular"));
    AltGuia = botao(pagina, "AltGuia", QStringLiteral("Alterar"));
    SalGuia = botao(pagina, "SalGuia", QStringLiteral("Salvar"));
    CanGuia = botao(pagina, "CanGuia", QStringLiteral("Cancelar"));

    auto *info = new QGroupBox(QString::fromUtf8("Informações para Recolhimento"), pagina);
    info->setObjectName(QStringLiteral("GBInformacoes"));
    auto *infoLayout = new QGridLayout(info);
    const struct {
        const char *rotulo, *campo;
        bool somenteLeitura, data;
    } infos[] = {{"Mês e Ano", "MESANO", true, false},
                 {"Base PIS", "PIS_BASE", true, false},
                 {"Base Terceiros", "VL_PREST", true, false},
                 {"Venc PIS", "PIS_VENC", false, true},
                 {"Venc IRRF", "IRRF_VENC", false, true}};
    int i = 0;
    for (const auto &c : infos) {
        DBEdit *e = c.data ? new DBDateEdit(Guias_DS, QString::fromLatin1(c.campo), info)
                           : new DBEdit(Guias_DS, QString::fromLatin1(c.campo), info);
        e->setObjectName(QStringLiteral("Info") + QString::fromLatin1(c.campo));
        e->setDataReadOnly(c.somenteLeitura);
        infoLayout->addWidget(new QLabel(QString::fromUtf8(c.rotulo), info), i, 0);
        infoLayout->addWidget(e, i, 1);
        ++i;
    }

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(RadioGroup3);
    esquerda->addWidget(info);
    for (QPushButton *b : {GerGuia, CalGuia, AltGuia, SalGuia, CanGuia, ImpGuia})
        esquerda->addWidget(b);
    esquerda->addStretch();

    auto *facsimile = new QFrame(pagina);
    facsimile->setObjectName(QStringLiteral("Facsimile"));
    facsimile->setFrameShape(QFrame::Box);
    montaFacsimile(facsimile);

    auto *layout = new QHBoxLayout(pagina);
    layout->addLayout(esquerda);
    layout->addWidget(facsimile, 1);

    SalGuia->hide();
    CanGuia->hide();

    auto liga = [this](auto *emissor, auto sinal, void (AbaGuiasDarf::*handler)()) {
        connect(emissor, sinal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    liga(GerGuia, &QPushButton::clicked, &AbaGuiasDarf::GerGuiaClick);
    liga(ImpGuia, &QPushButton::clicked, &AbaGuiasDarf::ImpGuiaClick);
    liga(CalGuia, &QPushButton::clicked, &AbaGuiasDarf::CalGuiaClick);
    liga(AltGuia, &QPushButton::clicked, &AbaGuiasDarf::AltGuiaClick);
    liga(SalGuia, &QPushButton::clicked, &AbaGuiasDarf::SalGuiaClick);
    liga(CanGuia, &QPushButton::clicked, &AbaGuiasDarf::CanGuiaClick);
    liga(Guias_DS, &DataSource::stateChanged, &AbaGuiasDarf::Guias_DSStateChange);
    liga(Guias_DS, &DataSource::dataChange, &AbaGuiasDarf::Guias_DSDataChange);
    liga(DARF_DS, &DataSource::stateChanged, &AbaGuiasDarf::DARF_DSStateChange);
    connect(RadioGroup3, &DBRadioGroup::itemChosen, this, [this](int e) { guarded([this, e] { RadioGroup3Click(e); }); });
    connect(abas, &QTabWidget::currentChanged, this, [this, abas] {
        if (abas->currentWidget() == m_pagina)
            guarded([this] { PageControl1Change(); });
    });
}

void AbaGuiasDarf::montaFacsimile(QWidget *pai)
{
    auto *g = new QGridLayout(pai);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    auto rotulo = [pai](const QString &t, int tamanho = 0, bool negrito = false) {
        auto *l = new QLabel(t, pai);
        QFont f = l->font();
        if (tamanho)
            f.setPointSize(tamanho);
        f.setBold(negrito);
        l->setFont(f);
        return l;
    };
    int r = 0;
    g->addWidget(rotulo(QString::fromUtf8("MINISTÉRIO DA FAZENDA"), 10, true), r++, 0, 1, 2);
    g->addWidget(rotulo(QString::fromUtf8("SECRETÁRIA DA RECEITA FEDERAL"), 9, true), r++, 0, 1, 2);
    g->addWidget(rotulo(QString::fromUtf8("Documento de Arrecadação de Receitas Federais")), r++, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("D A R F"), 16, true), r, 0);
    g->addWidget(rotulo(QStringLiteral("I R R F"), 0, true), r, 2, Qt::AlignLeft | Qt::AlignBottom);
    g->addWidget(rotulo(QStringLiteral("P I S"), 0, true), r++, 3, Qt::AlignLeft | Qt::AlignBottom);

    g->addWidget(rotulo(QStringLiteral("01 - NOME / TELEFONE")), r, 1);
    NomeEmpresa = rotulo(QString(), 0, true);
    NomeEmpresa->setObjectName(QStringLiteral("NomeEmpresa"));
    g->addWidget(NomeEmpresa, r++, 2, 1, 3);

    auto campo = [&](const char *nome, DataSource *ds, bool data, bool somenteLeitura) -> DBEdit * {
        if (!nome)
            return nullptr;
        DBEdit *e = data ? new DBDateEdit(ds, QString::fromLatin1(nome), pai) : new DBEdit(ds, QString::fromLatin1(nome), pai);
        e->setObjectName(QStringLiteral("Darf") + QString::fromLatin1(nome));
        e->setDataReadOnly(somenteLeitura);
        if (!data)
            e->setAlignment(Qt::AlignRight);
        return e;
    };
    g->addWidget(rotulo(QString::fromUtf8("02 - Período de Apuração")), r, 1);
    g->addWidget(campo("APURACAO", Guias_DS, true, false), r++, 2);
    g->addWidget(rotulo(QString::fromUtf8("03 - Número do CPF ou CNPJ")), r, 1);
    CnpjEmpresa = rotulo(QString(), 0, true);
    CnpjEmpresa->setObjectName(QStringLiteral("CnpjEmpresa"));
    g->addWidget(CnpjEmpresa, r++, 2);
    g->addWidget(rotulo(QString::fromUtf8("04 - Código da receita IRRF/PIS")), r, 1);
    g->addWidget(campo("COD_IRRF", Guias_DS, false, false), r, 2);
    g->addWidget(campo("COD_PIS", Guias_DS, false, false), r++, 3);
    g->addWidget(rotulo(QString::fromUtf8("05 - Número de Referência")), r, 1);
    g->addWidget(campo("NUMREF", DARF_DS, false, false), r++, 2);
    g->addWidget(rotulo(QStringLiteral("Confira Data de Vencimento >>"), 0, true), r, 0);
    g->addWidget(rotulo(QStringLiteral("06 - Data de Vencimento")), r, 1);
    g->addWidget(campo("IRRF_VENC", Guias_DS, true, false), r, 2);
    g->addWidget(campo("PIS_VENC", Guias_DS, true, false), r++, 3);
    const struct {
        const char *rotulo, *irrf, *pis;
        bool somenteLeitura;
    } valores[] = {{"07 - Valor Principal", "IRRF_VALOR", "PIS_VALOR", false},
                   {"08 - Multa", "IRRF_MULTA", "PIS_MULTA", false},
                   {"09 - Valor dos Juros e/ou Encargos ", "IRRF_JUROS", "PIS_JUROS", false},
                   {"10 - Valor Total", "IRRF_TOTAL", "PIS_TOTAL", true}};
    for (const auto &v : valores) {
        g->addWidget(rotulo(QString::fromUtf8(v.rotulo)), r, 1);
        g->addWidget(campo(v.irrf, Guias_DS, false, v.somenteLeitura), r, 2);
        g->addWidget(campo(v.pis, Guias_DS, false, v.somenteLeitura), r++, 3);
    }
    g->addWidget(rotulo(QString::fromUtf8("11-Autenticação Bancária")), r++, 1);
    g->addWidget(rotulo(QString::fromUtf8("A T E N Ç Ã O"), 0, true), r++, 0, 1, 2);
    for (const char *a : Aviso)
        g->addWidget(rotulo(QString::fromUtf8(a), 8), r++, 0, 1, 4);
    for (const char *l : {"LINHA1", "LINHA2", "LINHA3"})
        g->addWidget(campo(l, DARF_DS, false, false), r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    g->setColumnMinimumWidth(2, 170);
    g->setColumnMinimumWidth(3, 170);
    g->setColumnStretch(4, 1);
}

QString AbaGuiasDarf::mes() const
{
    return MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
}

void AbaGuiasDarf::PageControl1Change()
{
    const QVariantMap empresa = empresaAtual();
    NomeEmpresa->setText(empresa.value(QStringLiteral("RSOCIAL")).toString().trimmed() + QStringLiteral(" - ")
                         + empresa.value(QStringLiteral("FONE")).toString().trimmed());
    CnpjEmpresa->setText(empresa.value(QStringLiteral("CNPJ")).toString().trimmed());
    if (!Guias_CDS->connection())
        return;
    Guias_CDS->close();
    Guias_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    Guias_CDS->paramByName(QStringLiteral("wmes")).setAsString(mes());
    Guias_CDS->open();
    Guias_DSStateChange();
    Guias_DSDataChange();
}

void AbaGuiasDarf::RadioGroup3Click(int escolha)
{
    if (escolha < 0 || !DMDados)
        return;
    const auto tipo = static_cast<TipoDarf>(escolha);
    // the month of the payroll row the centre stands on, or the centre's month
    QString mesFolha = mes();
    if (DMRelat && DMRelat->CDS_Zuzaz->active() && !DMRelat->CDS_Zuzaz->isEmpty())
        mesFolha = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    const SomasDarf somas = SomaDarf(DMDados->TOLV.connection(), sessao().CodEmpresa, mesFolha);
    QString dia;
    if (FuncCalc_DM) {
        ClientDataSet &par = *FuncCalc_DM->ParSis_CDS;
        if (!par.active())
            par.open();
        if (LocalizaParametro(par, ChaveVencimentoDarf(tipo)))
            dia = par.fieldByName(QStringLiteral("PAR_VLTEXTO")).asString();
    }
    const DarfPreparado d = PreparaDarf(tipo, somas, empresaAtual(), dia, mes());

    if (editando(DARF_CDS))
        DARF_CDS->cancel();
    DARF_CDS->emptyDataSet();
    DARF_CDS->append();
    auto poe = [this](const char *f, const QVariant &v) { DARF_CDS->fieldByName(QString::fromLatin1(f)).setValue(v); };
    poe("CNPJ", d.cnpj.left(14));
    poe("NOME", d.nome.left(100));
    if (d.periodo.isValid())
        poe("PERIODO", d.periodo);
    poe("CODREC", d.codRec);
    if (d.vencto.isValid())
        poe("VENCTO", d.vencto);
    poe("LINHA1", d.linha1);
    DARF_CDS->fieldByName(QStringLiteral("VALOR")).setAsCurrency(d.valor);
    DARF_CDS->fieldByName(QStringLiteral("VLTOTAL")).setAsCurrency(d.total);
    if (!d.aviso.isEmpty())
        ShowMessage(d.aviso);
    RadioGroup3->clearItem();
}

DadosDarf AbaGuiasDarf::darfParaImprimir() const
{
    QVariantMap empresa = empresaAtual();
    return DarfDoCentro(linha(Guias_CDS), empresa, linha(DARF_CDS), mes());
}

void AbaGuiasDarf::ImpGuiaClick()
{
    TFR_PrintDARF form(darfParaImprimir());
    form.RLReport1->preview();
}

void AbaGuiasDarf::GerGuiaClick()
{
    if (!DMDados)
        return;
    const QString recusa = GeraGuiasAno(DMDados->TOLV.connection(), sessao().CodEmpresa, mes());
    if (!recusa.isEmpty())
        ShowMessage(recusa);
    PageControl1Change();
}

void AbaGuiasDarf::CalGuiaClick()
{
    if (!DMDados || !Guias_CDS->active())
        return;
    if (Guias_CDS->isEmpty()) {
        ShowMessage(QString::fromUtf8("O mês não tem os dados de recolhimento: use 'Gerar' antes de calcular."));
        return;
    }
    QString mesFolha = mes();
    if (DMRelat && DMRelat->CDS_Zuzaz->active() && !DMRelat->CDS_Zuzaz->isEmpty())
        mesFolha = DMRelat->CDS_Zuzaz->fieldByName(QStringLiteral("MESANO")).asString();
    const ValoresGuia v = CalculaValoresGuia(DMDados->TOLV.connection(), sessao().CodEmpresa, mes(), mesFolha);
    const Currency percPis = Currency::fromVariant(empresaAtual().value(QStringLiteral("PERC_PIS"))).value_or(Currency());
    Guias_CDS->edit();
    AplicaValoresGuia(*Guias_CDS, v, percPis);
    Guias_CDS->post();
    Guias_CDS->applyUpdates(0);
}

void AbaGuiasDarf::AltGuiaClick()
{
    if (Guias_CDS->active() && !Guias_CDS->isEmpty())
        Guias_CDS->edit();
}

void AbaGuiasDarf::SalGuiaClick()
{
    if (!editando(Guias_CDS))
        return;
    // the totals follow the amounts typed
    AtualizaTotaisGuia(*Guias_CDS);
    Guias_CDS->post();
    Guias_CDS->applyUpdates(0);
}

void AbaGuiasDarf::CanGuiaClick()
{
    if (editando(Guias_CDS))
        Guias_CDS->cancel();
}

void AbaGuiasDarf::Guias_DSStateChange()
{
    const bool emEdicao = editando(Guias_CDS);
    AltGuia->setVisible(!emEdicao);
    ImpGuia->setVisible(!emEdicao);
    CalGuia->setVisible(!emEdicao);
    SalGuia->setVisible(emEdicao);
    CanGuia->setVisible(emEdicao);
}

void AbaGuiasDarf::Guias_DSDataChange()
{
    GerGuia->setVisible(Guias_CDS->active() && Guias_CDS->isEmpty());
}

void AbaGuiasDarf::DARF_DSStateChange()
{
    ImpGuia->setVisible(DARF_CDS->state() != DataSetState::Insert);
}

} // namespace zuzaz
