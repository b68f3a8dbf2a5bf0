#include "ExtraInd.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QLineEdit *campoQuantidade(QWidget *pai, const char *nome, const Currency &valor)
{
    auto *e = new QLineEdit(valor.toBrazilian(2), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    return e;
}

Currency quantidade(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? Currency() : Currency::parseBrazilian(t).value_or(Currency());
}

} // namespace

TFR_ExtraInd::TFR_ExtraInd(TDMDados &dados, int matFun, const QString &nome, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
    , m_matFun(matFun)
    , m_nome(nome)
{
    setObjectName(QStringLiteral("FR_ExtraInd"));
    setWindowTitle(QStringLiteral("TOLV - Lançamento Extras e Adcionais (Individual)"));
    const Sessao &s = sessao();
    db::Connection &c = dados.TOLV.connection();
    ExtrasFuncionario e;
    LeExtras(c, s.CodEmpresa, s.MesAno, matFun, e);
    QString p110 = QStringLiteral("0"), p125 = QStringLiteral("0");
    const auto emp = c.execute(QStringLiteral("SELECT EXTR110, EXTR125 FROM EMPRESA WHERE CODIGO = ?"), {s.CodEmpresa});
    if (!emp.rows.empty()) {
        p110 = Currency::fromVariant(emp.rows[0][0]).value_or(Currency()).toBrazilianPlain(0);
        p125 = Currency::fromVariant(emp.rows[0][1]).value_or(Currency()).toBrazilianPlain(0);
    }

    EdFuncionario = new QLineEdit(QString::number(matFun) + QStringLiteral(" - ") + nome, this);
    EdFuncionario->setObjectName(QStringLiteral("EdFuncionario"));
    EdFuncionario->setReadOnly(true);
    // The whole number and name in view: the box is as wide as its text.
    EdFuncionario->setMinimumWidth(EdFuncionario->fontMetrics().horizontalAdvance(EdFuncionario->text()) + 24);
    EdFuncionario->setCursorPosition(0);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Funcionário"), EdFuncionario);
    LbExt = new QLabel(QStringLiteral("Qtd. Horas Extra ") + p110 + QStringLiteral("%"), this);
    LbExt1 = new QLabel(QStringLiteral("Qtd. Horas Extra ") + p125 + QStringLiteral("%"), this);
    form->addRow(LbExt, EdQtdExt = campoQuantidade(this, "EdQtdExt", e.qtdExt));
    form->addRow(LbExt1, EdQtdExt1 = campoQuantidade(this, "EdQtdExt1", e.qtdExt1));
    form->addRow(QStringLiteral("Adcional Noturno 50"), EdQtAdcHs = campoQuantidade(this, "EdQtAdcHs", e.qtAdcHs));
    form->addRow(QStringLiteral("Adcional Noturno 100"), EdQtAdcH1 = campoQuantidade(this, "EdQtAdcH1", e.qtAdcH1));
    form->addRow(QStringLiteral("Horas Normais Adc. Noturno "), EdDsr = campoQuantidade(this, "EdDsr", e.dsr));
    form->addRow(QStringLiteral("Adcional Noturno Cód 111"), EdQtdAdc = campoQuantidade(this, "EdQtdAdc", e.qtdAdc));
    form->addRow(QStringLiteral("Folga"), EdQtdFolga = campoQuantidade(this, "EdQtdFolga", e.qtdFolga));
    form->addRow(QStringLiteral("Repouso Remuerado Cód 112"), EdQtdRsr = campoQuantidade(this, "EdQtdRsr", e.qtdRsr));
    form->addRow(QStringLiteral("DSR - Dias (Para não pagar informe Zero neste campo)"),
                 EdDsrFer = campoQuantidade(this, "EdDsrFer", e.dsrFer));
    form->addRow(QStringLiteral("Atrazo/Faltas Em Horas"), EdQtdAtz = campoQuantidade(this, "EdQtdAtz", e.qtdAtz));
    form->addRow(QStringLiteral("Faltas Em Dias"), EdQtdFalta = campoQuantidade(this, "EdQtdFalta", e.qtdFalta));
    form->addRow(QStringLiteral("Semanas Com Faltas (Perdem o DSR)"),
                 EdSemFalta = campoQuantidade(this, "EdSemFalta", e.semanasFalta));
    EdSemFalta->setToolTip(QStringLiteral("Quantas semanas (domingo a sábado) tiveram falta injustificada: "
                                          "cada uma perde o seu repouso remunerado"));

    BTSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BTSalvar->setObjectName(QStringLiteral("BTSalvar"));
    BTFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BTFechar->setObjectName(QStringLiteral("BTFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BTSalvar);
    botoes->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);

    for (QLineEdit *dia : {EdQtdAdc, EdQtdFolga, EdQtdRsr})
        onExit(dia, [this] { CalculaDSR(); });
    connect(BTSalvar, &QPushButton::clicked, this, [this] { guarded([&] { BTSalvarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::reject);
    EdQtdExt->setFocus();
}

ExtrasFuncionario TFR_ExtraInd::lidos() const
{
    ExtrasFuncionario e;
    e.qtdExt = quantidade(EdQtdExt);
    e.qtdExt1 = quantidade(EdQtdExt1);
    e.qtAdcHs = quantidade(EdQtAdcHs);
    e.qtAdcH1 = quantidade(EdQtAdcH1);
    e.dsr = quantidade(EdDsr);
    e.qtdAdc = quantidade(EdQtdAdc);
    e.qtdFolga = quantidade(EdQtdFolga);
    e.qtdRsr = quantidade(EdQtdRsr);
    e.dsrFer = quantidade(EdDsrFer);
    e.qtdAtz = quantidade(EdQtdAtz);
    e.qtdFalta = quantidade(EdQtdFalta);
    e.semanasFalta = quantidade(EdSemFalta);
    return e;
}

void TFR_ExtraInd::CalculaDSR()
{
    const Sessao &s = sessao();
    const auto cal = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT DOMINGOS, FERIASDOS, UTIL FROM CALENDARIO WHERE EMPRESA = ? AND MESANO = ?"),
        {s.CodEmpresa, s.MesAno});
    if (cal.rows.empty())
        return;
    EdDsrFer->setText(
        DiasDSRExtras(cal.rows[0][0].toInt(), cal.rows[0][1].toInt(), cal.rows[0][2].toInt(), lidos()).toBrazilian(2));
}

void TFR_ExtraInd::BTSalvarClick()
{
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (e == EdFuncionario || e->text().trimmed().isEmpty())
            continue;
        if (!Currency::parseBrazilian(e->text().trimmed()) || *Currency::parseBrazilian(e->text().trimmed()) < Currency()) {
            ShowMessage(QStringLiteral("Quantidade inválida: ") + e->text().trimmed());
            e->setFocus();
            return;
        }
    }
    const ExtrasFuncionario e = lidos();
    if (e.semanasFalta.rounded(0, Rounding::HalfAwayZero) != e.semanasFalta) {
        ShowMessage(QStringLiteral("Semanas com faltas: informe um número inteiro de semanas"));
        EdSemFalta->setFocus();
        return;
    }
    if (e.semanasFalta > Currency() && RepousosPerdidos(e) < e.semanasFalta) {
        ShowMessage(QStringLiteral("Semanas com faltas (") + e.semanasFalta.toBrazilianPlain(0) +
                    QStringLiteral(") maior que os dias de falta (") + e.qtdFalta.toBrazilian(2) + QStringLiteral(")"));
        EdSemFalta->setFocus();
        return;
    }
    const Sessao &s = sessao();
    GravaExtras(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, m_matFun, m_nome, e);
    accept();
}

} // namespace zuzaz
