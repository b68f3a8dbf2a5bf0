#include "Importa.h"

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
    LbTotais = new QLabel(this);
    LbTotais->setObjectName(S("LbTotais"));

    ErrosImp_CDS = new ClientDataSet(S("ErrosImp_CDS"), this);
    ErrosImp_CDS->setConnection(m_conexao);
    ErrosImp_CDS->setCommandText(S("SELECT MATFUN, COD_OUT, CODRDE, OBSERVACAO, NOSSO_VAL, VALOR_OUT, DIFERENCA FROM ERROS_IMPFOL "
                                   "WHERE MESANO = :WMES ORDER BY CODIGO"));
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
    topo->addStretch();
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(banco);
    l->addLayout(topo);
    l->addWidget(LbTotais);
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
    ErrosImp_CDS->open();
    const db::QueryResult c = m_conexao->execute(
        S("SELECT NRFUNC, BRUTO, DESCTO, LIQUIDO, NRFUN_OUT, BRUT_OUT, DESCTO_OUT, LIQUIDO_OUT, LIQUIDO_DIF FROM FOL_CONF "
          "WHERE EMPRESA = ? AND MESANO = ?"),
        {sessao().CodEmpresa, mesAno()});
    if (c.rows.empty()) {
        LbTotais->setText(S("Mês ainda não importado."));
        return;
    }
    const db::Row &r = c.rows[0];
    auto v = [&](int i) { return Currency::fromVariant(r[size_t(i)]).value_or(Currency()).toBrazilian(); };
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
        mostraMes();
        ShowMessage(r.mensagem());
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
    }
}

void TFR_Importa::IncFlClick() { importa(false); }

void TFR_Importa::BitBtn3Click() { importa(true); }

} // namespace zuzaz
