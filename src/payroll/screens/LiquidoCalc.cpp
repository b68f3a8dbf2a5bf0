#include "LiquidoCalc.h"
#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/ItensManuais.h"
#include "payroll/LiquidoBruto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

AbaLiquido::AbaLiquido(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("TabLiquido"));
    DBGrid13 = new DBGrid(dados.DS_RdeMes, this);
    DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    DBGrid13->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Cód"), 40);
    DBGrid13->addColumn(QStringLiteral("DESCRDE"), QStringLiteral("Descrição"), 220);
    DBGrid13->addColumn(QStringLiteral("QUANT"), QStringLiteral("Qtd."), 60);
    DBGrid13->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid13->setReadOnly(true);

    LabelCodigo = new QLabel(QStringLiteral("Gravar com o Código"), this);
    LabelCodigo->setObjectName(QStringLiteral("LabelCodigo"));
    EdVlac = new QLineEdit(QStringLiteral("0,01"), this);
    EdVlac->setObjectName(QStringLiteral("EdVlac"));
    EdLiquido = new QLineEdit(this);
    EdLiquido->setObjectName(QStringLiteral("EdLiquido"));
    EdBruto = new QLineEdit(this);
    EdBruto->setObjectName(QStringLiteral("EdBruto"));
    EdBruto->setReadOnly(true);
    for (QLineEdit *e : {EdVlac, EdLiquido, EdBruto}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
    }
    LabelResultado = new QLabel(this);
    LabelResultado->setObjectName(QStringLiteral("LabelResultado"));
    LabelResultado->setWordWrap(true);
    BitBtn14 = botao(this, "BitBtn14", QStringLiteral("Localizar"));
    Calcular = botao(this, "Calcular", QStringLiteral("Calcular"));
    BitBtn9 = botao(this, "BitBtn9", QStringLiteral("Salvar"));
    Calcular->hide();
    BitBtn9->hide();

    auto *form = new QFormLayout;
    form->addRow(LabelCodigo);
    form->addRow(QStringLiteral("Acrescentar"), EdVlac);
    form->addRow(QStringLiteral("Valor Liquido"), EdLiquido);
    form->addRow(QStringLiteral("Bruto Calculado"), EdBruto);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn14);
    botoes->addWidget(Calcular);
    botoes->addWidget(BitBtn9);
    botoes->addStretch();
    auto *direita = new QVBoxLayout;
    direita->addLayout(form);
    direita->addLayout(botoes);
    direita->addWidget(LabelResultado);
    direita->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid13, 3);
    layout->addLayout(direita, 2);

    connect(BitBtn14, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn14Click(); }); });
    connect(Calcular, &QPushButton::clicked, this, [this] { guarded([this] { CalcularClick(); }); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn9Click(); }); });
}

int AbaLiquido::matFunAtual() const
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return 0;
    return int(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
}

void AbaLiquido::BitBtn14Click()
{
    if (matFunAtual() == 0)
        return;
    ClientDataSet &cat = *m_dados.CDS_TabRde;
    const int r = openScreen(QStringLiteral("TFR_PesqRde"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(QStringLiteral("RadioGroup1")))
            filtro->setItemIndex(3);
    });
    if (r == mrCancel || !cat.active() || cat.isEmpty()) {
        cat.setFiltered(false);
        return;
    }
    const QString codigo = cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    cat.setFiltered(false);
    escolheCodigo(codigo);
}

void AbaLiquido::escolheCodigo(const QString &codigo)
{
    m_codigo = codigo;
    LabelCodigo->setText(QStringLiteral("Gravar com o Código  ") + m_codigo);
    EdVlac->setText(QStringLiteral("0,01"));
    EdBruto->clear();
    LabelResultado->clear();
    BitBtn9->hide();
    Calcular->show();
    EdLiquido->setFocus();
}

void AbaLiquido::CalcularClick()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || m_codigo.isEmpty())
        return;
    const Sessao &s = sessao();
    const auto liquido = Currency::parseBrazilian(EdLiquido->text().trimmed());
    const auto passo = Currency::parseBrazilian(EdVlac->text().trimmed());
    if (!liquido || *liquido <= Currency()) {
        Calcular->hide();
        ShowMessage(QStringLiteral("Informe o valor líquido desejado"));
        Calcular->show();
        return;
    }
    db::Connection &c = m_dados.TOLV.connection();
    const QString mesAno = m_dados.CDS_FolMes->fieldByName(QStringLiteral("MESANO")).asString();
    const std::optional<MesSemItem> mes = LeMesSemItem(c, s.CodEmpresa, mesAno, matFun, m_codigo);
    if (!mes)
        return;
    const ResultadoLiquido r =
        BuscaBruto(*mes, ImpostosDoMes(c, s.CodEmpresa, mesAno, matFun, s.NumTabParametros), *liquido,
                   passo.value_or(Currency()));
    if (!r.achou) {
        EdBruto->clear();
        BitBtn9->hide();
        LabelResultado->setText(r.mensagem);
        ShowMessage(r.mensagem);
        return;
    }
    m_bruto = r.valorItem;
    EdBruto->setText(r.valorItem.toBrazilian(2));
    LabelResultado->setText(QStringLiteral("Líquido %1   INSS %2   IRRF %3")
                                .arg(r.liquido.toBrazilian(2), r.inss.toBrazilian(2), r.irrf.toBrazilian(2)));
    BitBtn9->show();
}

void AbaLiquido::BitBtn9Click()
{
    const int matFun = matFunAtual();
    if (matFun == 0 || m_codigo.isEmpty() || m_bruto <= Currency())
        return;
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    {
        // the code's items give way to the value found, together or not at all
        db::TransactionScope t(c);
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE CODRDE = ? AND MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                  {m_codigo, matFun, s.MesAno, s.CodEmpresa});
        ItemManual item;
        item.matFun = matFun;
        item.codigo = m_codigo;
        item.quant = Currency::fromInt(30);
        item.valor = m_bruto;
        GravaItemManual(c, s.CodEmpresa, s.MesAno, item);
        t.commit();
    }
    m_tela.PageControl2->setCurrentIndex(0);
    m_tela.BTCalcUMClick();
    BitBtn9->hide();
    Calcular->hide();
}

AbaLiquido *instalaLiquidoCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    auto *aba = new AbaLiquido(tela, dados);
    tela.PageControl2->addTab(aba, QStringLiteral("Calc Líquido"));
    return aba;
}

} // namespace zuzaz
