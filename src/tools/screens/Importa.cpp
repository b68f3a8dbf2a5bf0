#include "Importa.h"

#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "tools/ImportaOutroSistema.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
const char *const ChaveBanco = "importa/bancoOutroSistema";

// Who ran which import, for which company and month, and the rows it wrote: one record of
// the audit log once the import is committed.
void registraImportacao(const QString &rotina, const QString &tabela, const QString &mesAno, const std::map<QString, long> &incluidas,
                        const std::map<QString, long> &alteradas, const std::map<QString, long> &excluidas = {})
{
    if (!DMDados || (incluidas.empty() && alteradas.empty() && excluidas.empty()))
        return;
    ResultadoLancamento r;
    r.incluidas = incluidas;
    r.alteradas = alteradas;
    r.excluidas = excluidas;
    QString linhas = r.mensagem().section(QLatin1Char('\n'), 1);
    DMDados->GravaRegistrosLog({RegistroLog{tabela, 0, LogAlteracao,
                                            S("Rotina: %1\r\nUsuário: %2\r\nEmpresa: %3\r\nMês: %4\r\n%5")
                                                .arg(rotina, sessao().NomeUsuario)
                                                .arg(sessao().CodEmpresa)
                                                .arg(mesAno, linhas.replace(QLatin1Char('\n'), S("\r\n")))}});
}
void registraImportacao(const QString &rotina, const QString &tabela, const QString &mesAno, const ResultadoLancamento &r)
{
    registraImportacao(rotina, tabela, mesAno, r.incluidas, r.alteradas, r.excluidas);
}
} // namespace

TFR_Importa::TFR_Importa(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Importa"));
    setWindowTitle(S("TOLV - Importar Dados DOS"));

    EdBanco = new QLineEdit(this);
    EdBanco->setObjectName(S("EdBanco"));
    EdBanco->setText(QSettings().value(QLatin1String(ChaveBanco)).toString());
    BtBanco = botaoNomeado(this, "BtBanco", S("..."));
    CBMes = new QComboBox(this);
    CBMes->setObjectName(S("CBMes"));
    CBMes->addItems({S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"), S("Ago"), S("Set"), S("Out"),
                     S("Nov"), S("Dez")});
    CBMes->setCurrentIndex(QDate::currentDate().month() - 1);
    SpinAno = new QSpinBox(this);
    SpinAno->setObjectName(S("SpinAno"));
    SpinAno->setRange(1990, QDate::currentDate().year() + 1);
    SpinAno->setValue(QDate::currentDate().year());
    IncFl = botaoNomeado(this, "IncFl", S("Executar"));
    BitBtn3 = botaoNomeado(this, "BitBtn3", S("Importar"));
    BitBtn11 = botaoNomeado(this, "BitBtn11", S("Importar Rescisões"));
    BitBtn11->setToolTip(S("As rescisões do outro sistema com demissão no mês escolhido"));
    EdFeriasCod = new QLineEdit(this);
    EdFeriasCod->setObjectName(S("EdFeriasCod"));
    EdFeriasCod->setMaximumWidth(70);
    EdFeriasCod->setPlaceholderText(S("Todos"));
    EdFeriasCod->setToolTip(S("Apenas Um: o código do funcionário no outro sistema; vazio, todas as férias do mês"));
    BitBtn12 = botaoNomeado(this, "BitBtn12", S("Imp Férias"));
    BitBtn2 = botaoNomeado(this, "BitBtn2", S("Importar Eventos"));
    BitBtn2->setToolTip(S("A lista de eventos do outro sistema (planilha: código, descrição, tipo do item, tipo) para a Tabela RDE"));
    EdFuncItens = new QLineEdit(this);
    EdFuncItens->setObjectName(S("EdFuncItens"));
    EdFuncItens->setMaximumWidth(70);
    BtReimporta = botaoNomeado(this, "BtReimporta", S("Reimportar Itens"));
    BtReimporta->setToolTip(S("Os itens do funcionário informado, de novo a partir do outro sistema; o cabeçalho do mês fica como está"));
    LbTotais = new QLabel(this);
    LbTotais->setObjectName(S("LbTotais"));
    SpinNrFunOut = new QSpinBox(this);
    SpinNrFunOut->setObjectName(S("SpinNrFunOut"));
    SpinNrFunOut->setRange(0, 999999);
    auto valor = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(S(nome));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
        return e;
    };
    EdBrutOut = valor("EdBrutOut");
    EdDesctoOut = valor("EdDesctoOut");
    EdLiquidoOut = valor("EdLiquidoOut");
    BitBtn7 = botaoNomeado(this, "BitBtn7", S("Comparar"));
    BitBtn8 = botaoNomeado(this, "BitBtn8", S("Salvar"));
    BitBtn9 = botaoNomeado(this, "BitBtn9", S("Cancelar"));

    ErrosImp_CDS = new ClientDataSet(S("ErrosImp_CDS"), this);
    ErrosImp_CDS->setConnection(m_conexao);
    ErrosImp_CDS->setCommandText(S("SELECT MATFUN, COD_OUT, CODRDE, OBSERVACAO, NOSSO_VAL, VALOR_OUT, DIFERENCA FROM ERROS_IMPFOL "
                                   "WHERE MESANO = :WMES AND (EMPRESA = :WEMP OR EMPRESA IS NULL) ORDER BY CODIGO"));
    ErrosImp_DS = new DataSource(ErrosImp_CDS, this);
    DBGridErros = new DBGrid(ErrosImp_DS, this);
    DBGridErros->setObjectName(S("DBGridErros"));
    DBGridErros->addColumn(S("MATFUN"), S("Código"), 60);
    DBGridErros->addColumn(S("COD_OUT"), S("Outro Sistema"), 90);
    DBGridErros->addColumn(S("CODRDE"), S("Rde"), 45);
    DBGridErros->addColumn(S("OBSERVACAO"), S("Observação"), 460);
    DBGridErros->addColumn(S("NOSSO_VAL"), S("Nosso Valor"), 100);
    DBGridErros->addColumn(S("VALOR_OUT"), S("Valor Outro"), 100);
    DBGridErros->addColumn(S("DIFERENCA"), S("Diferença"), 100);
    DBGridErros->setReadOnly(true);
    BitBtn1 = botaoNomeado(this, "BitBtn1", S("Fechar"));

    auto *banco = new QHBoxLayout;
    banco->addWidget(new QLabel(S("Banco do outro sistema"), this));
    banco->addWidget(EdBanco, 1);
    banco->addWidget(BtBanco);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(S("Mês"), this));
    topo->addWidget(CBMes);
    topo->addWidget(new QLabel(S("Ano"), this));
    topo->addWidget(SpinAno);
    topo->addWidget(IncFl);
    topo->addSpacing(24);
    topo->addWidget(BitBtn3);
    topo->addWidget(BitBtn11);
    topo->addSpacing(24);
    topo->addWidget(new QLabel(S("Funcionário"), this));
    topo->addWidget(EdFuncItens);
    topo->addWidget(BtReimporta);
    topo->addStretch();
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(S("Outro sistema: Funcionários"), this));
    totais->addWidget(SpinNrFunOut);
    totais->addWidget(new QLabel(S("Bruto"), this));
    totais->addWidget(EdBrutOut);
    totais->addWidget(new QLabel(S("Descontos"), this));
    totais->addWidget(EdDesctoOut);
    totais->addWidget(new QLabel(S("Líquido"), this));
    totais->addWidget(EdLiquidoOut);
    totais->addWidget(BitBtn7);
    totais->addWidget(BitBtn8);
    totais->addWidget(BitBtn9);
    totais->addStretch();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(S("Férias do mês, código no outro sistema"), this));
    rodape->addWidget(EdFeriasCod);
    rodape->addWidget(BitBtn12);
    rodape->addSpacing(24);
    rodape->addWidget(BitBtn2);
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(banco);
    l->addLayout(topo);
    l->addWidget(LbTotais);
    l->addLayout(totais);
    l->addWidget(new QLabel(S("Diferenças e lançamentos não importados do mês"), this));
    l->addWidget(DBGridErros, 1);
    l->addLayout(rodape);
    resize(1100, 620);

    connect(BtBanco, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, S("Banco do outro sistema"), EdBanco->text(),
                                                       S("Banco Firebird (*.fdb *.gdb);;Todos (*)"));
        if (!f.isEmpty())
            EdBanco->setText(f);
    });
    connect(IncFl, &QPushButton::clicked, this, [this] { guarded([this] { IncFlClick(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn11Click(); }); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn12Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(BtReimporta, &QPushButton::clicked, this, [this] { guarded([this] { BtReimportaClick(); }); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn7Click(); }); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn8Click(); }); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn9Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto muda = [this] { guarded([this] { mostraMes(); }); };
    connect(CBMes, &QComboBox::currentIndexChanged, this, muda);
    connect(SpinAno, &QSpinBox::valueChanged, this, muda);
    guarded([this] { mostraMes(); });
}

TFR_Importa::~TFR_Importa() = default;

QString TFR_Importa::mesAno() const { return MesAnoDoLancamento(CBMes->currentIndex() + 1, SpinAno->value()); }

void TFR_Importa::mostraMes()
{
    if (!m_conexao)
        return;
    ErrosImp_CDS->close();
    ErrosImp_CDS->paramByName(S("WMES")).setAsString(mesAno());
    ErrosImp_CDS->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    ErrosImp_CDS->open();
    const db::QueryResult c = m_conexao->execute(
        S("SELECT NRFUNC, BRUTO, DESCTO, LIQUIDO, NRFUN_OUT, BRUT_OUT, DESCTO_OUT, LIQUIDO_OUT, LIQUIDO_DIF FROM FOL_CONF "
          "WHERE EMPRESA = ? AND MESANO = ?"),
        {sessao().CodEmpresa, mesAno()});
    editaTotais(false);
    if (c.rows.empty()) {
        LbTotais->setText(S("Mês ainda não importado."));
        SpinNrFunOut->setValue(0);
        for (QLineEdit *e : {EdBrutOut, EdDesctoOut, EdLiquidoOut})
            e->clear();
        BitBtn7->setEnabled(false);
        return;
    }
    const db::Row &r = c.rows[0];
    auto v = [&](int i) { return Currency::fromVariant(r[size_t(i)]).value_or(Currency()).toBrazilian(); };
    SpinNrFunOut->setValue(r[4].toInt());
    EdBrutOut->setText(v(5));
    EdDesctoOut->setText(v(6));
    EdLiquidoOut->setText(v(7));
    LbTotais->setText(S("Nosso sistema: %1 funcionários, Bruto %2, Descontos %3, Líquido %4      Outro sistema: %5 funcionários, "
                        "Bruto %6, Descontos %7, Líquido %8      Diferença no líquido %9")
                          .arg(r[0].toString(), v(1), v(2), v(3), r[4].toString(), v(5), v(6), v(7), v(8)));
}

void TFR_Importa::importa(bool lote)
{
    const QString caminho = EdBanco->text().trimmed();
    if (caminho.isEmpty()) {
        ShowMessage(S("Informe o banco de dados do outro sistema."));
        return;
    }
    QSettings().setValue(QLatin1String(ChaveBanco), caminho);
    try {
        db::Connection outro;
        AbreBancoOutroSistema(outro, caminho);
        const ResultadoFolhaOutroSistema r = ImportaFolhaOutroSistema(
            *m_conexao, outro, sessao().CodEmpresa, CBMes->currentIndex() + 1, SpinAno->value(),
            lote ? FormaImportacao::Lote : FormaImportacao::Mes, [](const QString &t) { return Confirma(t); });
        registraImportacao(lote ? S("Importar (lote do outro sistema)") : S("Executar (folha do outro sistema)"), S("FOLGERAL"),
                           mesAno(), r.linhas);
        mostraMes();
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

void TFR_Importa::IncFlClick() { importa(false); }

void TFR_Importa::BitBtn3Click() { importa(true); }

void TFR_Importa::BtReimportaClick()
{
    const QString caminho = EdBanco->text().trimmed();
    const int mat = EdFuncItens->text().trimmed().toInt();
    if (caminho.isEmpty() || mat <= 0) {
        ShowMessage(S("Informe o banco de dados do outro sistema e o funcionário."));
        return;
    }
    try {
        db::Connection outro;
        AbreBancoOutroSistema(outro, caminho);
        const ResultadoFolhaOutroSistema r =
            ReimportaItensOutroSistema(*m_conexao, outro, sessao().CodEmpresa, CBMes->currentIndex() + 1, SpinAno->value(), mat,
                                       [](const QString &t) { return Confirma(t); });
        registraImportacao(S("Reimportar itens do funcionário %1").arg(mat), S("RDEGERAL"), mesAno(), r.linhas);
        mostraMes();
        ShowMessage(r.linhas.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

void TFR_Importa::BitBtn12Click()
{
    const QString caminho = EdBanco->text().trimmed();
    if (caminho.isEmpty()) {
        ShowMessage(S("Informe o banco de dados do outro sistema."));
        return;
    }
    bool ok = true;
    const int cod = EdFeriasCod->text().trimmed().isEmpty() ? 0 : EdFeriasCod->text().trimmed().toInt(&ok);
    if (!ok || cod < 0) {
        ShowMessage(S("Informe o código do funcionário no outro sistema, ou deixe vazio para todos."));
        return;
    }
    try {
        db::Connection outro;
        AbreBancoOutroSistema(outro, caminho);
        const ResultadoFeriasOutroSistema r =
            ImportaFeriasOutroSistema(*m_conexao, outro, sessao().CodEmpresa, CBMes->currentIndex() + 1, SpinAno->value(), cod,
                                      [](const QString &t) { return Confirma(t); });
        registraImportacao(S("Imp Férias"), S("RECFER"), mesAno(), r.linhas);
        QString texto = r.mensagem();
        for (const ResumoFeriasOutroSistema &f : r.resumo)
            texto += S("\n%1 - %2: bruto %3, descontos %4, líquido %5, base INSS %6")
                         .arg(f.matFun)
                         .arg(f.nome, f.bruto.toBrazilian(), f.descto.toBrazilian(), f.liquido.toBrazilian(), f.baseInss.toBrazilian());
        mostraMes();
        ShowMessage(texto);
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

void TFR_Importa::BitBtn2Click()
{
    const QString planilha =
        QFileDialog::getOpenFileName(this, S("Eventos do outro sistema"), QString(), S("Planilhas (*.xlsx *.xls)"));
    if (planilha.isEmpty())
        return;
    try {
        const ResultadoImportador r = ImportaEventosOutroSistema(*m_conexao, planilha, sessao().CodEmpresa);
        registraImportacao(S("Importar (Tabela RDE)"), S("RDE_OUTROS"), QString(), r.incluidas, r.alteradas);
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

void TFR_Importa::editaTotais(bool editando)
{
    SpinNrFunOut->setEnabled(editando);
    for (QLineEdit *e : {EdBrutOut, EdDesctoOut, EdLiquidoOut})
        e->setEnabled(editando);
    BitBtn7->setEnabled(!editando);
    BitBtn8->setEnabled(editando);
    BitBtn9->setEnabled(editando);
}

void TFR_Importa::BitBtn7Click()
{
    editaTotais(true);
    EdBrutOut->setFocus();
    EdBrutOut->selectAll();
}

void TFR_Importa::BitBtn8Click()
{
    TotaisOutroSistema t;
    t.nrFunc = SpinNrFunOut->value();
    const std::optional<Currency> b = Currency::parseBrazilian(EdBrutOut->text()), d = Currency::parseBrazilian(EdDesctoOut->text()),
                                  l = Currency::parseBrazilian(EdLiquidoOut->text());
    if (!b || !d || !l) {
        ShowMessage(S("Informe o bruto, os descontos e o líquido do outro sistema como valores (1.234,56)."));
        return;
    }
    t.bruto = *b;
    t.descto = *d;
    t.liquido = *l;
    try {
        registraImportacao(S("Salvar (totais do outro sistema)"), S("FOL_CONF"), mesAno(),
                           GravaTotaisOutroSistema(*m_conexao, sessao().CodEmpresa, mesAno(), t));
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
    mostraMes();
}

void TFR_Importa::BitBtn9Click() { mostraMes(); }

void TFR_Importa::BitBtn11Click()
{
    const QString caminho = EdBanco->text().trimmed();
    if (caminho.isEmpty()) {
        ShowMessage(S("Informe o banco de dados do outro sistema."));
        return;
    }
    QSettings().setValue(QLatin1String(ChaveBanco), caminho);
    const QDate de(SpinAno->value(), CBMes->currentIndex() + 1, 1);
    try {
        db::Connection outro;
        AbreBancoOutroSistema(outro, caminho);
        const ResultadoRescisoesOutroSistema r =
            ImportaRescisoesOutroSistema(*m_conexao, outro, sessao().CodEmpresa, de, de.addDays(de.daysInMonth() - 1),
                                         [](const QString &t) { return Confirma(t); });
        registraImportacao(S("Importar (rescisões do outro sistema)"), S("RDERES"), mesAno(), r.linhas);
        QString texto = r.mensagem();
        if (!r.repetidos.isEmpty()) {
            QString log;
            if (GravaLogRescisoes(QDir::currentPath(), r, &log))
                texto += S("\nItens repetidos gravados em %1.").arg(QDir::toNativeSeparators(log));
            else
                texto += S("\nNão foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(log));
        }
        mostraMes();
        ShowMessage(texto);
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

} // namespace zuzaz
