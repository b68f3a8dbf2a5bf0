#include "ComplementarCalc.h"
#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "payroll/FolhaComplementar.h"
#include "payroll/InformacoesCalculo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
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

QString quadro(const db::Row &r)
{
    QString html = QStringLiteral("<table>");
    const char *rotulos[] = {"Bruto", "Descontos", "Líquido", "Base INSS", "Base IRRF", "Base FGTS"};
    for (int i = 0; i < 6; ++i)
        html += QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td></tr>")
                    .arg(QString::fromUtf8(rotulos[i]),
                         Currency::fromVariant(r[i]).value_or(Currency()).toBrazilian(2));
    return html + QStringLiteral("</table>");
}

} // namespace

AbaComplementar::AbaComplementar(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("TabComplementar"));
    RadioGroup6 = new QComboBox(this);
    RadioGroup6->setObjectName(QStringLiteral("RadioGroup6"));
    RadioGroup6->addItems({QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                           QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                           QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")});
    RadioGroup6->setCurrentIndex(-1);
    EdAno = new QSpinBox(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setRange(2000, 2100);
    EdAno->setValue(sessao().MesAno.mid(2).toInt() > 0 ? sessao().MesAno.mid(2).toInt() : QDate::currentDate().year());
    BitBtn17 = botao(this, "BitBtn17", QStringLiteral("Localizar"));
    BitBtn17->hide();
    LabelFuncionario = new QLabel(this);
    LabelFuncionario->setObjectName(QStringLiteral("LabelFuncionario"));
    auto *gbJa = new QGroupBox(QStringLiteral("JÁ RECEBEU"), this);
    JaRecebeu = new QLabel(gbJa);
    (new QVBoxLayout(gbJa))->addWidget(JaRecebeu);
    auto *gbComp = new QGroupBox(QStringLiteral("COMPLEMENTO"), this);
    Complemento = new QLabel(gbComp);
    (new QVBoxLayout(gbComp))->addWidget(Complemento);
    for (QLabel *q : {JaRecebeu, Complemento}) {
        q->setTextFormat(Qt::RichText);
        q->setMinimumSize(200, 112);
        q->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    GBItens = new QGroupBox(QStringLiteral("Remunerações e Descontos"), this);
    GBItens->setObjectName(QStringLiteral("GBItens"));
    ItensCom_CDS = new ClientDataSet(QStringLiteral("ItensCom_CDS"), this);
    ItensCom_CDS->setConnection(&dados.TOLV.connection());
    ItensCom_CDS->setCommandText(QStringLiteral(
        "SELECT R.CODRDE, R.TIPORDE, IIF(R.TIPORDE = 9, 'Complementar', 'Normal') AS DESC_TIPO, T.DESCRICAO AS DESCRDE, "
        "R.QUANT, R.VALOR, R.INCINSS, R.INCIRRF, R.INCFGTS FROM RDEMES R "
        "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
        "WHERE R.MATFUN = :wmat AND R.MESANO = :wmes AND R.EMPRESA = :wemp ORDER BY R.MATFUN, R.CODRDE, R.TIPORDE"));
    for (const char *f : {"QUANT", "VALOR"})
        ItensCom_CDS->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
    ItensCom_DS = new DataSource(ItensCom_CDS, this);
    DBGridCom = new DBGrid(ItensCom_DS, GBItens);
    DBGridCom->setObjectName(QStringLiteral("DBGridCom"));
    DBGridCom->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Cód"), 40);
    DBGridCom->addColumn(QStringLiteral("DESC_TIPO"), QStringLiteral("Tipo"), 90);
    DBGridCom->addColumn(QStringLiteral("DESCRDE"), QStringLiteral("Descrição"), 230);
    DBGridCom->addColumn(QStringLiteral("QUANT"), QStringLiteral("Qtd."), 60);
    DBGridCom->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGridCom->addColumn({QStringLiteral("INCINSS"), QStringLiteral("INSS"), 40, true, false, Qt::AlignCenter});
    DBGridCom->addColumn({QStringLiteral("INCIRRF"), QStringLiteral("IRRF"), 40, true, false, Qt::AlignCenter});
    DBGridCom->addColumn({QStringLiteral("INCFGTS"), QStringLiteral("FGTS"), 40, true, false, Qt::AlignCenter});
    DBGridCom->setReadOnly(true);
    LabelCodigo = new QLabel(GBItens);
    EdQuant = new QLineEdit(GBItens);
    EdQuant->setObjectName(QStringLiteral("EdQuant"));
    EdValor = new QLineEdit(GBItens);
    EdValor->setObjectName(QStringLiteral("EdValor"));
    for (QLineEdit *e : {EdQuant, EdValor}) {
        e->setMaximumWidth(110);
        e->setAlignment(Qt::AlignRight);
    }
    IncCom = botao(GBItens, "IncCom", QStringLiteral("Incluir"));
    ExcCom = botao(GBItens, "ExcCom", QStringLiteral("Excluir"));
    SalCom = botao(GBItens, "SalCom", QStringLiteral("Salvar"));
    CalCom = botao(GBItens, "CalCom", QStringLiteral("Calcular"));
    LibCom = botao(GBItens, "LibCom", QStringLiteral("Liberar"));
    auto *entrada = new QHBoxLayout;
    entrada->addWidget(LabelCodigo);
    entrada->addWidget(new QLabel(QStringLiteral("Qtd."), GBItens));
    entrada->addWidget(EdQuant);
    entrada->addWidget(new QLabel(QStringLiteral("Valor"), GBItens));
    entrada->addWidget(EdValor);
    entrada->addStretch();
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {IncCom, SalCom, ExcCom, CalCom, LibCom})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *itensLayout = new QVBoxLayout(GBItens);
    itensLayout->addWidget(DBGridCom, 1);
    itensLayout->addLayout(entrada);
    itensLayout->addLayout(botoes);
    GBItens->hide();
    SalCom->hide();

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Mês"), this));
    topo->addWidget(RadioGroup6);
    topo->addWidget(new QLabel(QStringLiteral("Ano"), this));
    topo->addWidget(EdAno);
    topo->addWidget(BitBtn17);
    topo->addSpacing(20);
    topo->addWidget(LabelFuncionario, 1);
    auto *quadros = new QHBoxLayout;
    quadros->addWidget(gbJa);
    quadros->addWidget(gbComp);
    quadros->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(quadros);
    layout->addWidget(GBItens, 1);

    connect(RadioGroup6, &QComboBox::activated, this, [this](int) { BitBtn17->show(); });
    connect(BitBtn17, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn17Click(); }); });
    connect(IncCom, &QPushButton::clicked, this, [this] { guarded([this] { IncComClick(); }); });
    connect(SalCom, &QPushButton::clicked, this, [this] { guarded([this] { SalComClick(); }); });
    connect(ExcCom, &QPushButton::clicked, this, [this] { guarded([this] { ExcComClick(); }); });
    connect(CalCom, &QPushButton::clicked, this, [this] { guarded([this] { CalComClick(); }); });
    connect(LibCom, &QPushButton::clicked, this, [this] { guarded([this] { LibComClick(); }); });
}

QString AbaComplementar::mesPago() const
{
    return QStringLiteral("%1%2").arg(RadioGroup6->currentIndex() + 1, 2, 10, QLatin1Char('0')).arg(EdAno->value());
}

void AbaComplementar::BitBtn17Click()
{
    if (RadioGroup6->currentIndex() < 0)
        return;
    if (DMdados1 && !DMdados1->VerificaAcesso(0, QStringLiteral("FOLMES")))
        return;
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    if (openScreen(QStringLiteral("TFR_PesquisaFunc"), this) == mrCancel || func.isEmpty())
        return;
    localiza(int(func.fieldByName(QStringLiteral("CODIGO")).asInteger()));
}

void AbaComplementar::localiza(int matFun)
{
    const QString mes = mesPago();
    const QString recusa = AbreComplementar(m_dados.TOLV.connection(), sessao().CodEmpresa, matFun, mes);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    m_matFun = matFun;
    m_mes = mes;
    GBItens->show();
    recarrega();
}

void AbaComplementar::recarrega()
{
    const int empresa = sessao().CodEmpresa;
    db::Connection &c = m_dados.TOLV.connection();
    ItensCom_CDS->close();
    ItensCom_CDS->paramByName(QStringLiteral("wmat")).setAsInteger(m_matFun);
    ItensCom_CDS->paramByName(QStringLiteral("wmes")).setAsString(m_mes);
    ItensCom_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    ItensCom_CDS->open();
    const auto h = c.execute(QStringLiteral("SELECT BRUTO, DESCTO, LIQUIDO, BASINSS, BASIRRF, BASFGTS, NOMEFUN "
                                            "FROM FOLGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                             {m_matFun, m_mes, empresa});
    const auto m = c.execute(QStringLiteral("SELECT BRUTOCOMP, DESCTOCOMP, LIQUIDOCOMP, BASINSSCOMP, BASIRRFCOMP, "
                                            "BASFGTSCOMP FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                             {m_matFun, m_mes, empresa});
    JaRecebeu->setText(h.rows.empty() ? QString() : quadro(h.rows[0]));
    Complemento->setText(m.rows.empty() ? QString() : quadro(m.rows[0]));
    LabelFuncionario->setText(h.rows.empty() ? QString()
                                             : QString::number(m_matFun) + QStringLiteral(" - ") +
                                                   h.rows[0][6].toString().trimmed() + QStringLiteral("   Mês ") +
                                                   m_mes.left(2) + QLatin1Char('/') + m_mes.mid(2));
}

void AbaComplementar::IncComClick()
{
    if (m_matFun == 0)
        return;
    if (DMdados1 && !DMdados1->VerificaAcesso(0, QStringLiteral("RDEMES")))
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
    m_codigoNovo = cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    cat.setFiltered(false);
    LabelCodigo->setText(QStringLiteral("Código ") + m_codigoNovo);
    EdQuant->clear();
    EdValor->clear();
    SalCom->show();
    EdQuant->setFocus();
}

void AbaComplementar::SalComClick()
{
    if (m_matFun == 0 || m_codigoNovo.isEmpty())
        return;
    const auto quant = Currency::parseBrazilian(EdQuant->text().trimmed().isEmpty() ? QStringLiteral("0")
                                                                                     : EdQuant->text().trimmed());
    const auto valor = Currency::parseBrazilian(EdValor->text().trimmed());
    if (!quant || !valor) {
        ShowMessage(QStringLiteral("Informe a quantidade e o valor do lançamento"));
        return;
    }
    const QString recusa =
        IncluiItemComplementar(m_dados.TOLV.connection(), sessao().CodEmpresa, m_matFun, m_mes, m_codigoNovo, *quant,
                               *valor);
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    m_codigoNovo.clear();
    LabelCodigo->clear();
    SalCom->hide();
    recarrega();
}

void AbaComplementar::ExcComClick()
{
    if (m_matFun == 0 || !ItensCom_CDS->active() || ItensCom_CDS->isEmpty())
        return;
    const QString codigo = ItensCom_CDS->fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
    const int tipo = int(ItensCom_CDS->fieldByName(QStringLiteral("TIPORDE")).asInteger());
    if (tipo != 9) {
        ShowMessage(QStringLiteral("Lançamento da Zuzaz Normal impossivel excluir"));
        return;
    }
    if (!ConfirmaExclusao())
        return;
    ExcluiItemComplementar(m_dados.TOLV.connection(), sessao().CodEmpresa, m_matFun, m_mes, codigo, tipo);
    recarrega();
}

void AbaComplementar::CalComClick()
{
    if (m_matFun == 0)
        return;
    const DiferencasComplementar d = CalculaComplementar(m_dados.TOLV.connection(), sessao().CodEmpresa, m_matFun,
                                                         m_mes, sessao().NumTabParametros);
    if (!d.recusa.isEmpty())
        ShowMessage(d.recusa);
    recarrega();
}

void AbaComplementar::LibComClick()
{
    if (m_matFun == 0)
        return;
    const QString mes = sessao().MesAno;
    const int n = LiberaComplementar(m_dados.TOLV.connection(), sessao().CodEmpresa, m_matFun, m_mes,
                                     PrimeiroDiaDoMes(mes), UltimoDiaDoMes(mes));
    ShowMessage(QString::number(n) + QStringLiteral(" lançamento(s) complementar(es) liberado(s)"));
    recarrega();
}

AbaComplementar *instalaComplementarCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    auto *aba = new AbaComplementar(tela, dados);
    tela.PageControl1->addTab(aba, QStringLiteral("Complementar"));
    return aba;
}

} // namespace zuzaz
