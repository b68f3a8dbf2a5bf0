#include "Empresa.h"

#include "data/EmpresaRegras.h"
#include "NatJuridica.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Sessao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBImage.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/widgets/FormHelpers.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

bool editando(const ClientDataSet &cds)
{
    return cds.state() == DataSetState::Edit || cds.state() == DataSetState::Insert;
}

void reabre(ClientDataSet *cds)
{
    if (!cds)
        return;
    cds->close();
    cds->open();
}

QPushButton *novoBotao(QWidget *parent, const char *nome, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QString periodo(const QVariant &ini, const QVariant &fim)
{
    auto d = [](const QVariant &v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); };
    return QStringLiteral("Validade: %1 a %2").arg(d(ini), d(fim));
}

// The validity of the row of a list whose key field holds the value ("" when none).
QString validadeDe(ClientDataSet *lista, const QString &chave, const QVariant &valor)
{
    if (!lista || !lista->active() || valor.isNull())
        return {};
    QString texto;
    for (int row = 0; row < lista->recordCount() && texto.isEmpty(); ++row)
        lista->withRow(row, [&] {
            if (lista->fieldByName(chave).asInteger() == valor.toLongLong())
                texto = periodo(lista->fieldByName(QStringLiteral("DATAINI")).value(),
                                lista->fieldByName(QStringLiteral("DATAFIM")).value());
        });
    return texto;
}

// Builds the controls of one data source with their object names; a column shown a
// second time gets a digit after its name.
class Montador {
public:
    Montador(DataSource *source, QSet<QString> &nomes)
        : m_source(source)
        , m_nomes(nomes)
    {
    }

    QString nome(const QString &prefixo, const QString &campo)
    {
        QString n = prefixo + campo;
        for (int i = 2; m_nomes.contains(n); ++i)
            n = prefixo + campo + QString::number(i);
        m_nomes.insert(n);
        return n;
    }

    DBEdit *edit(QFormLayout *form, const QString &campo, const QString &rotulo)
    {
        auto *e = new DBEdit(m_source, campo);
        e->setObjectName(nome(QStringLiteral("DB"), campo));
        form->addRow(rotulo, e);
        return e;
    }

    DBLookupComboBox *lookup(QFormLayout *form, const QString &campo, const QString &rotulo, DataSource *lista,
                             const QString &chave, const QString &mostra)
    {
        auto *c = new DBLookupComboBox;
        c->setObjectName(nome(QStringLiteral("LC"), campo));
        c->setDataSource(m_source);
        c->setDataField(campo);
        if (lista)
            c->setLookup(lista, chave, mostra);
        form->addRow(rotulo, c);
        return c;
    }

    DBRadioGroup *radio(QFormLayout *form, const QString &campo, const QString &titulo, const QStringList &itens,
                        const QStringList &valores, int colunas = 1)
    {
        auto *r = new DBRadioGroup(m_source, campo, titulo);
        r->setObjectName(nome(QStringLiteral("RG"), campo));
        r->setItems(itens);
        r->setValues(valores);
        r->setColumns(colunas);
        addRadioRow(form, r);
        return r;
    }

    DBCheckBox *check(QFormLayout *form, const QString &campo, const QString &texto, bool zeroMarcado)
    {
        auto *c = new DBCheckBox(m_source, campo, texto);
        c->setObjectName(nome(QStringLiteral("CK"), campo));
        if (zeroMarcado)
            c->setValues(QStringLiteral("0"), QStringLiteral("1"));
        form->addRow(c);
        return c;
    }

private:
    DataSource *m_source;
    QSet<QString> &m_nomes;
};

QFormLayout *grupo(QVBoxLayout *pagina, const QString &titulo)
{
    auto *box = new QGroupBox(titulo);
    auto *form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight);
    pagina->addWidget(box);
    return form;
}

} // namespace

TFR_Empresa::TFR_Empresa(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_Empresa"));
    setWindowTitle(QStringLiteral("Cadastro de Empresas"));
    DataSource *empresa = DMDados ? DMDados->DS_Empresa : nullptr;
    auto lista1 = [](DataSource *TDMdados1::*ds) { return DMdados1 ? DMdados1->*ds : nullptr; };
    auto listaTerc = [](DataSource *TDadosTerc::*ds) { return DadosTerc ? DadosTerc->*ds : nullptr; };
    auto lista = [](DataSource *TDMDados::*ds) { return DMDados ? DMDados->*ds : nullptr; };

    TabRde_CDS = new ClientDataSet(QStringLiteral("TabRde_CDS"), this);
    TabRde_CDS->setCommandText(
        QStringLiteral("select CODIGO, DESCRICAO from TABREMDESC where EMPRESA = :wemp order by CODIGO"));
    TabRde_DS = new DataSource(TabRde_CDS, this);
    if (DMDados)
        TabRde_CDS->setConnection(&DMDados->TOLV.connection());

    QSet<QString> nomes;
    Montador m(empresa, nomes);
    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    auto txt = [](const char *s) { return QString::fromUtf8(s); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // --- " Identificação " ---------------------------------------------------------------
    QVBoxLayout *pagina = addScrollingPage(PageControl1, TabIdentificacao, "TabIdentificacao", txt(" Identificação "));
    QFormLayout *f = grupo(pagina, QString());
    DBNOME = m.edit(f, QStringLiteral("NOME"), txt("Nome fantasia"));
    m.edit(f, QStringLiteral("RSOCIAL"), txt("Razão social"));
    m.edit(f, QStringLiteral("ENDERECO"), txt("Endereço"));
    m.edit(f, QStringLiteral("NUMERO"), txt("Número"));
    m.edit(f, QStringLiteral("COMPLEMENTO"), txt("Complemento"));
    m.edit(f, QStringLiteral("BAIRRO"), txt("Bairro"));
    LCCODIBGE = m.lookup(f, QStringLiteral("CODIBGE"), txt("Código município"), lista1(&TDMdados1::DS_CodIbge),
                         QStringLiteral("CODIGO"), QStringLiteral("CIDADE"));
    DBCODIBGE = m.edit(f, QStringLiteral("CODIBGE"), txt("Cod IBGE"));
    DBCODIBGE->setDataReadOnly(true);
    m.edit(f, QStringLiteral("NUMCEP"), txt("CEP"));
    m.edit(f, QStringLiteral("CIDADE"), txt("Cidade"));
    m.edit(f, QStringLiteral("UF"), txt("UF"))->setCharCase(DBEdit::CharCase::Upper);
    DBFONE = m.edit(f, QStringLiteral("FONE"), txt("Telefone"));
    m.edit(f, QStringLiteral("EMAIL"), txt("Email"))->setCharCase(DBEdit::CharCase::Lower);
    DBCNPJ = m.edit(f, QStringLiteral("CNPJ"), txt("CNPJ"));
    RGTIPOINSC = m.radio(f, QStringLiteral("TIPOINSC"), txt("Tipo Inscrição"),
                         {txt("CNPJ"), txt("CPF"), txt("CAEPF"), txt("CNO")},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()}, 4);
    m.radio(f, QStringLiteral("PORTE"), txt(" Porte da Empresa "),
            {txt("Microempresa"), txt("Pequeno Porte"), txt("Não Classificado"), txt("Individual")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 4);
    DBNATUREZA = m.edit(f, QStringLiteral("NATUREZA"), txt("Natureza jurídica"));
    DBNATUREZA->setDataReadOnly(true);
    LCNATUREZA = m.lookup(f, QStringLiteral("NATUREZA"), QString(), listaTerc(&TDadosTerc::DS_NatJuridica),
                          QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    LCNATUREZA->setDataReadOnly(true);
    BTNatureza = novoBotao(this, "BTNatureza", QStringLiteral("..."));
    BTNatureza->setToolTip(txt("Natureza jurídica"));
    f->addRow(QString(), BTNatureza);
    m.lookup(f, QStringLiteral("CNPJSIN_FUNC"), txt("CNPJ contrib. sindical"), lista(&TDMDados::DS_Sindicatos),
             QStringLiteral("CNPJ"), QStringLiteral("CNPJ"));
    m.radio(f, QStringLiteral("SIMPLES"), txt("Op Simples"), {txt("Sim "), txt("Não")},
            {QStringLiteral("1"), QStringLiteral("2")}, 2);
    m.radio(f, QStringLiteral("PLANOSAUDE"), txt("Plano Saúde"), {txt("Sim"), txt("Não")}, {S, N}, 2);
    m.edit(f, QStringLiteral("COD_ES"), txt("Esocial"));
    DBLOGO = new DBImage(empresa, QStringLiteral("LOGO"));
    DBLOGO->setObjectName(QStringLiteral("DBLOGO"));
    BTLogo = novoBotao(this, "BTLogo", txt("&Logo"));
    f->addRow(DBLOGO, BTLogo);
    f = grupo(pagina, txt(" Informações para DIRF e RAIS "));
    m.lookup(f, QStringLiteral("SIMPLES"), txt("Enquadramento no simples"), lista(&TDMDados::DS_Simples),
             QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    m.edit(f, QStringLiteral("NOMERES"), txt("Nome do responsavel"));
    DBCPFRES = m.edit(f, QStringLiteral("CPFRES"), txt("CPF responsavel"));
    m.edit(f, QStringLiteral("DDD_RESPONSAVEL"), txt("DDD"));
    m.edit(f, QStringLiteral("FONE_RESPONSAVEL"), txt("Fone reponsavel"));
    m.edit(f, QStringLiteral("RAMAL_RESPONSAVEL"), txt("Ramal responsavel"));
    m.edit(f, QStringLiteral("FAX_RESPONSAVEL"), txt("Fax responsavel"));
    m.edit(f, QStringLiteral("EMAIL_RESPONSAVEL"), txt("Email do responsavel"));
    auto *nascto = new DBDateEdit(empresa, QStringLiteral("NASCTO_RESPONSAVEL"));
    nascto->setObjectName(m.nome(QStringLiteral("DB"), QStringLiteral("NASCTO_RESPONSAVEL")));
    f->addRow(txt("Nasc. responsavel"), nascto);
    m.edit(f, QStringLiteral("ENDERECO_RESPONSAVEL"), txt("Endereço responsavel"));
    pagina->addStretch();

    // --- " Dados complementares " -----------------------------------------------------------
    pagina = addScrollingPage(PageControl1, TabComplementares, "TabComplementares", txt(" Dados complementares "));
    f = grupo(pagina, txt(" Informações FGTS "));
    m.lookup(f, QStringLiteral("BCOFGTS"), txt("Banco"), lista(&TDMDados::DS_Bancos), QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"));
    m.edit(f, QStringLiteral("AGEFGTS"), txt("Agência"));
    m.edit(f, QStringLiteral("CTAFGTS"), txt("Nr Conta"));
    f = grupo(pagina, txt(" Informações para pagamento de salário "));
    m.lookup(f, QStringLiteral("BCOSALARIO"), txt("Banco"), lista(&TDMDados::DS_Bancos), QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"));
    m.edit(f, QStringLiteral("AGESALARIOS"), txt("Agência "));
    m.edit(f, QStringLiteral("DVAGESAL"), txt("dv"));
    m.edit(f, QStringLiteral("CTASALARIOS"), txt("Conta para débito"));
    m.edit(f, QStringLiteral("DVCTASAL"), txt("DV"));
    m.edit(f, QStringLiteral("CODPGSAL"), txt("Convênio"));
    m.edit(f, QStringLiteral("PASTA"), txt("Pasta Para Gravar Arquivo Banco"));
    f = grupo(pagina, txt("% Pagto Extras"));
    m.edit(f, QStringLiteral("EXTR110"), txt("Cód: 110"));
    m.edit(f, QStringLiteral("EXTR125"), txt("Cód. 125"));
    m.edit(f, QStringLiteral("QTDHSNOTDIA"), txt("Tx. Multiplicação"));
    f = grupo(pagina, txt(" Val. vale transp."));
    m.edit(f, QStringLiteral("CUSTOVT"), QString());
    f = grupo(pagina, txt("Tabela Cargos e Salários"));
    LCTABSALARIOS = m.lookup(f, QStringLiteral("TABSALARIOS"), txt("Numero"), lista(&TDMDados::DS_TabCargos),
                             QStringLiteral("TABELA"), QStringLiteral("TABELA"));
    LBValidadeSalarios = new QLabel;
    LBValidadeSalarios->setObjectName(QStringLiteral("LBValidadeSalarios"));
    f->addRow(QString(), LBValidadeSalarios);
    f = grupo(pagina, txt(" Calculos do INSS (GPS) , IRRF, PIS"));
    m.edit(f, QStringLiteral("CODSAT"), txt("Cód SAT"));
    m.edit(f, QStringLiteral("INCEMPRESA"), txt("% Empresa"));
    m.edit(f, QStringLiteral("CODIRRF"), txt("Cód IRRF"));
    m.edit(f, QStringLiteral("PERC_PIS"), txt("% PIS"));
    f = grupo(pagina, txt("Tabela Parametros INSS/IRRF Sal Min e Sal Familia"));
    LCTABPARAMETROS = m.lookup(f, QStringLiteral("TABPARAMETROS"), txt("Parametros"),
                               lista(&TDMDados::DS_Parametros), QStringLiteral("NUMERO"), QStringLiteral("NUMERO"));
    LBValidadeParametros = new QLabel;
    LBValidadeParametros->setObjectName(QStringLiteral("LBValidadeParametros"));
    f->addRow(QString(), LBValidadeParametros);
    f = grupo(pagina, txt("Informações SEFIP"));
    m.lookup(f, QStringLiteral("CODRECSEFIP"), txt("00.16 - Codigo Recolhimento "),
             lista1(&TDMdados1::DS_SefipTabRec), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    m.lookup(f, QStringLiteral("CODPAGGPS"), txt("10.20 - Código de Pag. GPS"), lista1(&TDMdados1::DS_SefipTabPag),
             QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    m.edit(f, QStringLiteral("CODFPAS"), txt("FPAS/Terceiros"));
    m.edit(f, QStringLiteral("CODTERCINSS"), txt("Cod Terc"));
    m.edit(f, QStringLiteral("TERCEIROS"), txt("% Terceiros"));
    m.radio(f, QStringLiteral("ALQRAT"), txt("% RAT"), {txt("0,0"), txt("1,0"), txt("2,0"), txt("3,0")},
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 4);
    m.edit(f, QStringLiteral("ALQFAP"), txt("Alq FAP"));
    m.edit(f, QStringLiteral("ALQ_RATAJUST"), txt("RAT Ajust"));
    m.edit(f, QStringLiteral("ISENCAOFPAS"), txt("% Isenção FPAS"));
    m.radio(f, QStringLiteral("SIMPLES"), txt("Enquadramento Simples"),
            {txt("1 - Não Optante;"), txt("2 - Optante;"),
             txt("3 - Optante -  faturamento anual superior a R$1.200.000,00 ;"),
             txt("4 - Não Optante - Produtor Rural Pessoa Física  (CEI e FPAS 604 ) "),
             txt("5 - Não Optante - Empresa com Liminar para não recolhimento da Cont."),
             txt("6 - Optante -  faturamento anual superior a R$1.200.000,00 ")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
             QStringLiteral("6")});
    f = grupo(pagina, txt("Mês P/ Calculos"));
    m.edit(f, QStringLiteral("MESPROC"), txt("Mês Atual"));
    f = grupo(pagina, txt("Informaçõess Parcela I 13º Terceiro"));
    m.check(f, QStringLiteral("RESUMIR_DECI"), txt("Resumir Descrição Rem Desc"), true);
    m.check(f, QStringLiteral("PAGPARCELAINTEG"), txt("Pagar Integral para adm no ano"), true);
    f = grupo(pagina, QString());
    m.edit(f, QStringLiteral("CODTCM"), txt("Código SIGA"));
    m.edit(f, QStringLiteral("MEDIA_MESES"), txt("Meses p/ média"));
    m.edit(f, QStringLiteral("SUFRAMA"), txt("SUFRAMA"));
    f = grupo(pagina, txt("Informações para o eSocial"));
    m.edit(f, QStringLiteral("LOTTRIB_ES"), txt("Lotação tributária"));
    m.radio(f, QStringLiteral("IND_SIMPLES"), txt("Enquadramento Simples eSocial"),
            {txt("1 Contribuição Substituida Integralmente"), txt("2 Contribuição não Substituida "),
             txt("3 Contribuição não Substituida conconmitente com contribuição substituida")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBES_CPF = m.edit(f, QStringLiteral("ES_CPF"), txt("CPF do responsável"));
    m.edit(f, QStringLiteral("ES_NOME"), txt("Nome do Responsável"));
    m.edit(f, QStringLiteral("ES_FONE"), txt("Fone"));
    m.edit(f, QStringLiteral("ES_EMAIL"), txt("Email"))->setCharCase(DBEdit::CharCase::Lower);
    pagina->addStretch();

    // --- " DIRF " ----------------------------------------------------------------------------
    pagina = addScrollingPage(PageControl1, TabDIRF, "TabDIRF", txt(" DIRF "));
    f = grupo(pagina, QString());
    const std::pair<const char *, const char *> indicadores[] = {
        {"OSTENSIVO", "Indicador de sócio ostensivo responsável por sociedade em conta de participação - SCP"},
        {"DEPOSITARIO", "Indicador de declarante depositário de crédito decorrente de decisão judicial"},
        {"ADMINISTRADORA", "Indicador de declarante de instituição administradora ou intermediadora de fundo ou "
                           "clube de investimento"},
        {"PAGOU_RENDIMENTO", "Indicador de declarante de rendimentos pagos a residentes ou domiciliados no exterior"},
        {"EXISTE_PAGAMENTO", "Indicador de plano privado de assistência à saúde - coletivo empresarial"},
        {"DECLARACAO_ESPECIAL", "Indicador de situação especial da declaração"},
        {"PAG_RELACIONADO_COPA", "Pagamento relacionado aos jogos olipimcos 2016"},
    };
    for (const auto &[campo, texto] : indicadores)
        m.check(f, QString::fromLatin1(campo), txt(texto), false);
    m.lookup(f, QStringLiteral("COD_RECEITA_DIRF"), txt("Código de receita"), lista(&TDMDados::DS_CodReceitaDIRF),
             QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    m.lookup(f, QStringLiteral("COD_NATUREZA_DIRF"), txt("Natureza"), lista(&TDMDados::DS_NaturezaDIRF),
             QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    f = grupo(pagina, txt("Códigos de Devolução"));
    for (const char *campo : {"DEV_INSS", "DEV_IRRF", "COD_PENSAO"})
        m.lookup(f, QString::fromLatin1(campo), QString::fromLatin1(campo), TabRde_DS, QStringLiteral("CODIGO"),
                 QStringLiteral("DESCRICAO"));
    pagina->addStretch();

    // --- "RAIS" --------------------------------------------------------------------------------
    pagina = addScrollingPage(PageControl1, TabRAIS, "TabRAIS", txt("RAIS"));
    f = grupo(pagina, QString());
    m.radio(f, QStringLiteral("TIPO_RAIS"), txt("Tipoo RAIS"),
            {txt("Estabelecimento com empregados"), txt("Estabelecimento sem empregados")},
            {QStringLiteral("0"), QStringLiteral("1")}, 2);
    f = grupo(pagina, txt(" Informações Para RAIS "));
    DBATIVIDADE = m.edit(f, QStringLiteral("ATIVIDADE"), txt("Atividade (CNAE)"));
    DBATIVIDADE->setDataReadOnly(true);
    LCATIVIDADE = m.lookup(f, QStringLiteral("ATIVIDADE"), QString(), listaTerc(&TDadosTerc::DS_TabCNAE),
                           QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    LCATIVIDADE->setDataReadOnly(true);
    BTLocalizar = novoBotao(this, "BTLocalizar", txt("&Localizar"));
    f->addRow(QString(), BTLocalizar);
    m.lookup(f, QStringLiteral("TIPO_PONTO"), txt("Tipo de Sistema de Controle de Ponto"),
             lista1(&TDMdados1::DS_TipoPonto), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    LCSIND_PATRONAL = m.lookup(f, QStringLiteral("SIND_PATRONAL"), txt("Sindicato patronal"),
                               lista(&TDMDados::DS_Sindicatos), QStringLiteral("NOME"), QStringLiteral("NOME"));
    BTLimpar = novoBotao(this, "BTLimpar", txt("Limpar "));
    f->addRow(QString(), BTLimpar);
    m.radio(f, QStringLiteral("FILIADA_SIND"), txt("Filiada Sindicato"), {txt("Sim"), txt("Não")},
            {QStringLiteral("1"), QStringLiteral("2")}, 2);
    f = grupo(pagina, txt("Centraliza Pagto Cont. Sindical"));
    m.radio(f, QStringLiteral("CENTR_SIND"), QString(), {txt("Sim"), txt("Não")},
            {QStringLiteral("1"), QStringLiteral("2")}, 2);
    m.edit(f, QStringLiteral("CNPJ_CENTRALIZ"), txt("CNPJ Centralizador"));
    pagina->addStretch();

    // --- "Parâmetros" ----------------------------------------------------------------------------
    pagina = addScrollingPage(PageControl1, TabParametros, "TabParametros", txt("Parâmetros"));
    f = grupo(pagina, QString());
    const std::pair<const char *, const char *> zeroMarcado[] = {
        {"PGFERIAS31DIAS", "Quando o mês for de 31 dias,  Pagar no retorno das férias 01 dia de salário"},
        {"PG31DIASADM", "Quando o mês for DIF 30 Dias, na admissão considerar mês comercial (30 dias)"},
        {"IMPCCZERO", "Imprimir Contra Cheque com valor Zerado"},
        {"PGSFFERIAS", "Pagar Salário Familia no Recibo de Férias"},
        {"DESC_FERIAS", "Lançar valores do recibo de  Férias no Mês de Ínicio do Gozo"},
        {"DESC_VT", "Descontar Vale transporte sobre 30 dias idenpendente do numero de dias trabalhado"},
        {"PGMEDIA_ADIANT", "Pagar Médias no adiantamento do décimo terceiro"},
        {"ORGAO_PUB", "Empresa é orgão público"},
        {"RESUMIR_DECI", "Resumir Descrição Rem Desc"},
        {"PAGPARCELAINTEG", "Pagar Integral para adm no ano"},
    };
    for (const auto &[campo, texto] : zeroMarcado)
        m.check(f, QString::fromLatin1(campo), txt(texto), true);
    const std::pair<const char *, const char *> simNao[] = {
        {"JOR_CCHEQUE", "Descrever Jornada na coluna Quanto (No Contra Cheque)"},
        {"VTPROPFERIAS", "Descontar Vale Transp. quando Retornar de Férias e Tiver dias Trab"},
        {"MEN_CC", "Colocar mensagem no contra cheque no mês de aniversário do empregado"},
        {"CHECA_FOL", "Comparar calculos sempre que acessar o modulo calculos / Mensal"},
        {"PAG_LOTE", "Controle de Pagamento por lete"},
    };
    for (const auto &[campo, texto] : simNao)
        m.check(f, QString::fromLatin1(campo), txt(texto), false);
    f = grupo(pagina, QString());
    m.edit(f, QStringLiteral("MEDIA_MESES"), txt("Meses p/ média"));
    m.lookup(f, QStringLiteral("PORTE_CAGED"), txt("Porte CAGED"), lista1(&TDMdados1::DS_PorteCAGED),
             QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    DBPERCEN_DEC = m.edit(f, QStringLiteral("PERCEN_DEC"), txt("% 1ª parcela 13º"));
    m.radio(f, QStringLiteral("CONDIC_DEC"), txt("Pagar Para"), {txt("Todos"), txt("Com Mais de Um Ano")},
            {QStringLiteral("T"), QStringLiteral("C")}, 2);
    f = grupo(pagina, txt("Mensagem padrão para o contracheque"));
    m.edit(f, QStringLiteral("LIN1_MEN"), txt("Linha 01"));
    m.edit(f, QStringLiteral("LIN2_MEN"), txt("Linha 02"));
    m.edit(f, QStringLiteral("EMAIL"), txt("E-mail de envio"))->setCharCase(DBEdit::CharCase::Lower);
    m.edit(f, QStringLiteral("SMTP"), txt("Host SMTP"));
    m.edit(f, QStringLiteral("PORTAEMAIL"), txt("Porta"));
    m.edit(f, QStringLiteral("SMTPSENHA"), txt("Senha"))->setEchoMode(QLineEdit::Password);
    f = grupo(pagina, QString());
    m.edit(f, QStringLiteral("BCOFGTS"), txt("Banco FGTS"));
    m.edit(f, QStringLiteral("AGEFGTS"), txt("Agência FGTS"));
    m.edit(f, QStringLiteral("PASTASOCIAL"), txt("Pasta eSocial"));
    m.edit(f, QStringLiteral("VERSAOESOCIAL"), txt("Versão eSocial"));
    pagina->addStretch();

    // --- "Mais Informações" -----------------------------------------------------------------------
    pagina = addScrollingPage(PageControl1, TabMaisInf, "TabMaisInf", txt("Mais Informações"));
    f = grupo(pagina, txt("Paramentos"));
    m.edit(f, QStringLiteral("PROV_FER"), txt("Calcular ..."));
    m.edit(f, QStringLiteral("MULTA_FGTS"), txt("% Multa FGTS"));
    m.edit(f, QStringLiteral("DIV_MULTAFGTS"), txt("Divisor multa FGTS"));
    f = grupo(pagina, txt(" Códigos Para Pagamento e Devolução (Indevidos) "));
    m.lookup(f, QStringLiteral("CODRDEPG"), txt("Pagamento"), TabRde_DS, QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"));
    m.lookup(f, QStringLiteral("CODRDEDE"), txt("Devolução"), TabRde_DS, QStringLiteral("CODIGO"),
             QStringLiteral("DESCRICAO"));
    f = grupo(pagina, QString());
    m.radio(f, QStringLiteral("PORTE_CAGED"), txt("Porte da Empresa Para CAGED"),
            {txt("1 - Microempresa"), txt("2 - Empresa de Pequeno Porte"), txt("3 - Empresa orgão Não Classificado"),
             txt("4 - Microempreendedor Individual")},
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, 2);

    // The stamps.
    DataSource *carimbos = lista(&TDMDados::DS_Carimbro);
    QSet<QString> nomesCarimbo;
    Montador c(carimbos, nomesCarimbo);
    auto *boxCarimbo = new QGroupBox(txt("Carimbos"));
    auto *layoutCarimbo = new QHBoxLayout(boxCarimbo);
    DBGridCarimbo = new DBGrid(carimbos);
    DBGridCarimbo->setObjectName(QStringLiteral("DBGridCarimbo"));
    DBGridCarimbo->addColumn(QStringLiteral("NOME"), txt("Linha 1"), 260);
    layoutCarimbo->addWidget(DBGridCarimbo, 1);
    auto *formCarimbo = new QFormLayout;
    DBCarNome = c.edit(formCarimbo, QStringLiteral("NOME"), txt("Linha 1"));
    DBCarNome->setObjectName(QStringLiteral("DBCarNome"));
    DBCarCargos = c.edit(formCarimbo, QStringLiteral("CARGOS"), txt("Linha 2"));
    DBCarCargos->setObjectName(QStringLiteral("DBCarCargos"));
    DBCarPortaria = c.edit(formCarimbo, QStringLiteral("PORTARIA"), txt("Linha 3"));
    DBCarPortaria->setObjectName(QStringLiteral("DBCarPortaria"));
    LCCarSecretaria = c.lookup(formCarimbo, QStringLiteral("COD_SEC"), txt("Secretaria"),
                               lista(&TDMDados::DS_Secretarias), QStringLiteral("CODIGO"), QStringLiteral("NOMESEC"));
    LCCarSecretaria->setObjectName(QStringLiteral("LCCarSecretaria"));
    DBAssinat = new DBImage(carimbos, QStringLiteral("ASSINAT"));
    DBAssinat->setObjectName(QStringLiteral("DBAssinat"));
    formCarimbo->addRow(txt("Assinatura"), DBAssinat);
    BTCarNovo = novoBotao(this, "BTCarNovo", txt("Novo"));
    BTCarExclui = novoBotao(this, "BTCarExclui", txt("Exclui"));
    BTCarAlterar = novoBotao(this, "BTCarAlterar", txt("Alterar"));
    BTCarSalvar = novoBotao(this, "BTCarSalvar", txt("Salvar"));
    BTCarCancelar = novoBotao(this, "BTCarCancelar", txt("Cancelar"));
    BTCarLocalizar = novoBotao(this, "BTCarLocalizar", txt("Localizar"));
    auto *botoesCarimbo = new QHBoxLayout;
    for (QPushButton *b : {BTCarNovo, BTCarExclui, BTCarAlterar, BTCarSalvar, BTCarCancelar, BTCarLocalizar})
        botoesCarimbo->addWidget(b);
    formCarimbo->addRow(botoesCarimbo);
    layoutCarimbo->addLayout(formCarimbo, 1);
    pagina->addWidget(boxCarimbo);
    pagina->addStretch();

    // --- the company's buttons ---------------------------------------------------------------------
    BTNovo = novoBotao(this, "BTNovo", txt("&Novo"));
    BTAlterar = novoBotao(this, "BTAlterar", txt("&Alterar"));
    BTSalvar = novoBotao(this, "BTSalvar", txt("Salvar"));
    BTCancelar = novoBotao(this, "BTCancelar", txt("&Cancelar"));
    BTFechar = novoBotao(this, "BTFechar", txt("&Fechar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTNovo, BTAlterar, BTSalvar, BTCancelar})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(botoes);
    resize(900, 680);

    m_cadastro = new CadastroPadrao(empresa, this);
    m_cadastro->setTabela(QStringLiteral("EMPRESA"));
    m_cadastro->setButton(CadastroPadrao::Novo, BTNovo);
    m_cadastro->setButton(CadastroPadrao::Alterar, BTAlterar);
    m_cadastro->setButton(CadastroPadrao::Salvar, BTSalvar);
    m_cadastro->setButton(CadastroPadrao::Cancelar, BTCancelar);
    m_cadastro->showWhileBrowsing(BTFechar);
    for (QWidget *w : {BTNatureza, BTLogo, BTLimpar, BTLocalizar})
        m_cadastro->showWhileEditing(w);
    m_cadastro->setAfter(CadastroPadrao::Novo, [this] { BTNovoDepois(); });
    m_cadastro->setBefore(CadastroPadrao::Salvar, [this] { return BTSalvarAntes(); });
    m_cadastro->setAfter(CadastroPadrao::Salvar, [this] { BTSalvarDepois(); });

    m_carimbo = new CadastroPadrao(carimbos, this);
    m_carimbo->setTabela(QStringLiteral("CARIMBO"));
    m_carimbo->setButton(CadastroPadrao::Novo, BTCarNovo);
    m_carimbo->setButton(CadastroPadrao::Alterar, BTCarAlterar);
    m_carimbo->setButton(CadastroPadrao::Salvar, BTCarSalvar);
    m_carimbo->setButton(CadastroPadrao::Cancelar, BTCarCancelar);
    m_carimbo->showWhileBrowsing(BTCarExclui);
    m_carimbo->showWhileEditing(BTCarLocalizar);
    m_carimbo->enableWhileBrowsing(DBGridCarimbo);
    m_carimbo->setAfter(CadastroPadrao::Alterar, [this] { BTCarAlterarDepois(); });

    auto clique = [this](QPushButton *b, void (TFR_Empresa::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    clique(BTNatureza, &TFR_Empresa::BTNaturezaClick);
    clique(BTLogo, &TFR_Empresa::BTLogoClick);
    clique(BTLocalizar, &TFR_Empresa::BTLocalizarClick);
    clique(BTLimpar, &TFR_Empresa::BTLimparClick);
    clique(BTCarExclui, &TFR_Empresa::BTCarExcluiClick);
    clique(BTCarLocalizar, &TFR_Empresa::BTCarLocalizarClick);
    clique(BTFechar, &TFR_Empresa::BTFecharClick);
    onExit(LCCODIBGE, [this] { DBCODIBGEExit(); });
    onExit(DBPERCEN_DEC, [this] { DBPERCEN_DECExit(); });
    onExit(DBCNPJ, [this] { DBCNPJExit(); });
    onExit(DBCPFRES, [this] { DBCPFRESExit(); });
    onExit(DBES_CPF, [this] { DBES_CPFExit(); });
    connect(LCTABSALARIOS, &DBLookupComboBox::keyChosen, this, [this] { mostraValidades(); });
    connect(LCTABPARAMETROS, &DBLookupComboBox::keyChosen, this, [this] { mostraValidades(); });
    if (empresa)
        connect(empresa->dataSet(), &ClientDataSet::afterScrolled, this, [this] { mostraValidades(); });
}

TFR_Empresa::~TFR_Empresa() = default;

void TFR_Empresa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] {
            FormShow();
            FormActivate();
        });
    }
}

void TFR_Empresa::done(int result)
{
    for (ClientDataSet *cds : {DMDados ? DMDados->CDS_Empresa : nullptr, DMDados ? DMDados->CDS_Carimbo : nullptr})
        if (cds && editando(*cds))
            cds->cancel();
    QDialog::done(result);
}

void TFR_Empresa::FormShow()
{
    const Sessao &s = sessao();
    reabre(DMDados->CDS_Carimbo);
    reabre(DMdados1->CDS_TipoPonto);
    reabre(DMdados1->CDS_CodIbge);
    ClientDataSet &tabelas = *DMDados->CDS_TabCargos;
    tabelas.close();
    tabelas.setCommandText(QStringLiteral("select * from tabcargos where empresa= :wemp"));
    tabelas.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    tabelas.open();
    reabre(DMDados->CDS_Sindicatos);
    reabre(DMdados1->CDS_SefipFPAS);
    reabre(DMdados1->CDS_SefipTabPag);
    reabre(DMdados1->CDS_SefipTabRec);
    ClientDataSet &parametros = *DMDados->CDS_Parametros;
    parametros.close();
    parametros.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS"));
    parametros.open();
    TabRde_CDS->close();
    TabRde_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    TabRde_CDS->open();
    reabre(DMdados1->CDS_PorteCAGED);
    ClientDataSet &secretarias = *DMDados->CDS_Secretarias;
    secretarias.close();
    secretarias.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    secretarias.open();
}

void TFR_Empresa::FormActivate()
{
    PageControl1->setCurrentIndex(0);
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    empresas.close();
    empresas.open();
    empresas.setIndexFieldNames(QStringLiteral("CODIGO"));
    empresas.findKey({sessao().CodEmpresa});
    if (DadosTerc && DadosTerc->CDS_GruCNAE->connection() && DadosTerc->CDS_GruCNAE->connection()->isOpen()) {
        reabre(DadosTerc->CDS_GruCNAE);
        reabre(DadosTerc->CDS_TabCNAE);
        reabre(DadosTerc->CDS_NatJuridica);
    }
    reabre(DMDados->CDS_Bancos);
    reabre(DMDados->CDS_Simples);
    reabre(DMDados->CDS_CodReceitaDIRF);
    reabre(DMDados->CDS_NaturezaDIRF);
    mostraValidades();
    m_cadastro->updateState();
    m_carimbo->updateState();
}

void TFR_Empresa::mostraValidades()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    const bool temLinha = empresas.active() && !empresas.isEmpty();
    LBValidadeSalarios->setText(
        temLinha ? validadeDe(DMDados->CDS_TabCargos, QStringLiteral("TABELA"),
                              empresas.fieldByName(QStringLiteral("TABSALARIOS")).value())
                 : QString());
    LBValidadeParametros->setText(
        temLinha ? validadeDe(DMDados->CDS_Parametros, QStringLiteral("NUMERO"),
                              empresas.fieldByName(QStringLiteral("TABPARAMETROS")).value())
                 : QString());
}

void TFR_Empresa::BTNovoDepois()
{
    PageControl1->setCurrentIndex(0);
    DBNOME->setFocus();
}

bool TFR_Empresa::BTSalvarAntes()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    if (!FoneEmpresaValido(empresas.fieldByName(QStringLiteral("FONE")).asString())) {
        ShowMessage(TextoFoneEmpresa);
        PageControl1->setCurrentWidget(TabIdentificacao);
        DBFONE->setFocus();
        return false;
    }
    // A new company takes the next code: the key is not typed on this screen.
    Field &codigo = empresas.fieldByName(QStringLiteral("CODIGO"));
    if (empresas.state() == DataSetState::Insert && (codigo.isNull() || codigo.asInteger() == 0))
        codigo.setAsInteger(DMDados->NovoCod(QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), codigo));
    return true;
}

void TFR_Empresa::BTSalvarDepois()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    TabelasDaEmpresaNaSessao(sessao(), int(empresas.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                             int(empresas.fieldByName(QStringLiteral("TABSALARIOS")).asInteger()),
                             int(empresas.fieldByName(QStringLiteral("TABPARAMETROS")).asInteger()));
    empresas.refresh();
    mostraValidades();
}

void TFR_Empresa::BTNaturezaClick()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    if (!editando(empresas))
        return;
    TFR_NatJuridica form(this);
    const int resultado = ShowModal(&form);
    if (resultado != mrOk || !DadosTerc)
        return;
    ClientDataSet &naturezas = *DadosTerc->CDS_NatJuridica;
    if (!naturezas.active() || naturezas.isEmpty())
        return;
    empresas.fieldByName(QStringLiteral("NATUREZA"))
        .setAsString(naturezas.fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
}

void TFR_Empresa::BTLogoClick()
{
    if (!editando(*DMDados->CDS_Empresa))
        return;
    // The picture chooser is the shell's.
    const QString arquivo = runAction(QStringLiteral("TImageForm"), this).toString();
    if (arquivo.isEmpty())
        return;
    DBLOGO->loadFromFile(arquivo);
}

void TFR_Empresa::BTLocalizarClick()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    if (!editando(empresas))
        return;
    if (openScreen(QStringLiteral("TFR_TabCNAE"), this) == mrCancel || !DadosTerc)
        return;
    ClientDataSet &cnae = *DadosTerc->CDS_TabCNAE;
    if (!cnae.active() || cnae.isEmpty())
        return;
    empresas.fieldByName(QStringLiteral("ATIVIDADE"))
        .setAsString(cnae.fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
}

void TFR_Empresa::BTLimparClick()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    if (editando(empresas))
        empresas.fieldByName(QStringLiteral("SIND_PATRONAL")).clear();
}

void TFR_Empresa::DBCODIBGEExit()
{
    if (DMdados1)
        CopiaCidadeIbge(*DMDados->CDS_Empresa, *DMdados1->CDS_CodIbge);
}

void TFR_Empresa::DBPERCEN_DECExit()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    if (!editando(empresas) || !DBPERCEN_DEC->commit())
        return;
    if (PercentualDecimoExcede(empresas.fieldByName(QStringLiteral("PERCEN_DEC")).asCurrency()))
        ShowMessage(TextoPercentualDecimo);
}

void TFR_Empresa::DBCNPJExit()
{
    ClientDataSet &empresas = *DMDados->CDS_Empresa;
    if (!editando(empresas) || !DBCNPJ->commit())
        return;
    const QString erro = InscricaoEmpresaInvalida(empresas.fieldByName(QStringLiteral("TIPOINSC")).value(),
                                                  empresas.fieldByName(QStringLiteral("CNPJ")).asString());
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        DBCNPJ->setFocus();
    }
}

void TFR_Empresa::verificaCPF(DBEdit *edit)
{
    if (!editando(*DMDados->CDS_Empresa) || !edit->commit() || !edit->field())
        return;
    const QString erro = CPFInvalido(edit->field()->asString());
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        edit->setFocus();
    }
}

void TFR_Empresa::DBCPFRESExit()
{
    verificaCPF(DBCPFRES);
}

void TFR_Empresa::DBES_CPFExit()
{
    verificaCPF(DBES_CPF);
}

void TFR_Empresa::BTCarAlterarDepois()
{
    DBCarNome->setFocus();
}

void TFR_Empresa::BTCarExcluiClick()
{
    // Only discards what the current stamp has pending; stamps are not deleted here.
    ClientDataSet &carimbos = *DMDados->CDS_Carimbo;
    if (editando(carimbos))
        carimbos.cancel();
}

void TFR_Empresa::BTCarLocalizarClick()
{
    if (!editando(*DMDados->CDS_Carimbo))
        return;
    const QString arquivo = runAction(QStringLiteral("TImageForm"), this).toString();
    if (arquivo.isEmpty())
        return;
    DBAssinat->loadFromFile(arquivo);
}

void TFR_Empresa::BTFecharClick()
{
    for (ClientDataSet *cds : {DMDados->CDS_Carimbo, DMdados1->CDS_TipoPonto, DMdados1->CDS_CodIbge,
                               DMDados->CDS_TabCargos, DMDados->CDS_Sindicatos, DMdados1->CDS_SefipFPAS,
                               DMdados1->CDS_SefipTabPag, DMdados1->CDS_SefipTabRec, DMDados->CDS_Parametros,
                               DMdados1->CDS_PorteCAGED, DMDados->CDS_Secretarias})
        cds->close();
    TabRde_CDS->close();
    done(mrCancel);
}

} // namespace zuzaz
