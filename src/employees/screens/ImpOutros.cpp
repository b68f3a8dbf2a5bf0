#include "ImpOutros.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/ImportaOutroSistema.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet *outros()
{
    return DMDados ? OutroSistema(*DMDados).CDS_OutFunc : nullptr;
}

} // namespace

ConfiguracaoImportacao TFR_ImpOutros::configuracao() const
{
    return m_arquivo.isEmpty() ? LeArquivoImportacao() : LeArquivoImportacao(m_arquivo);
}

TFR_ImpOutros::TFR_ImpOutros(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_ImpOutros"));
    setWindowTitle(S("TOLV-Importar dados de Outro Sistema"));

    if (ClientDataSet *lista = outros()) {
        // The dates as the other system stores them (a date, a timestamp or a text), shown
        // the Brazilian way; a value that is not a date is shown as it is.
        for (const QString &campo : {QStringLiteral("FU_DTNASCIMENTO"), QStringLiteral("FU_DTADMISSAO")})
            lista->persistentField(campo).onGetText = [](const Field &f) {
                bool ok = true;
                const auto d = LeDataOutroSistema(f.value(), ok);
                return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : f.value().toString().trimmed();
            };
    }

    Label1 = new QLabel(S("Nome"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DBGrid1 = new DBGrid(DMDados ? OutroSistema(*DMDados).DS_OutFunc : nullptr, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("ID_FUNCIONARIO"), S("Código"), 70);
    DBGrid1->addColumn(QStringLiteral("FU_NOME"), S("Nome"), 330);
    DBGrid1->addColumn(QStringLiteral("FU_SALARIO"), S("Sal. Base"), 100);
    DBGrid1->addColumn(QStringLiteral("FU_DTNASCIMENTO"), S("Dt. Nascto"), 95);
    DBGrid1->addColumn(QStringLiteral("FU_DTADMISSAO"), S("Dt. Admissão"), 95);
    DBGrid1->setColumnSearch(true);
    BitBtn2 = botaoNomeado(this, "BitBtn2", S("Selecionar"));
    BTFechar = botaoNomeado(this, "BTFechar", S("Fechar"));

    auto *busca = new QHBoxLayout;
    busca->addWidget(Label1);
    busca->addWidget(Edit1, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitBtn2);
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(busca);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    resize(760, 480);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit1Change(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });
}

void TFR_ImpOutros::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_ImpOutros::FormShow()
{
    ClientDataSet *lista = outros();
    if (!lista || !DMDados)
        return;
    lista->close();
    // Without the other system's database the list stays empty and the clerk is told why.
    if (const QString erro = ConectaBancoImportacao(OutroSistema(*DMDados).IMP_OUT, DMDados->TOLV, configuracao());
        !erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    lista->setIndexFieldNames(QStringLiteral("FU_NOME"));
    lista->open();
    Edit1->setFocus();
}

void TFR_ImpOutros::Edit1Change()
{
    ClientDataSet *lista = outros();
    if (!lista || !lista->active())
        return;
    const QString texto = Edit1->text();
    if (texto.isEmpty()) {
        lista->setFiltered(false);
        return;
    }
    QString literal = texto;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    lista->setFilter(QStringLiteral("FU_NOME LIKE '") + literal + QStringLiteral("%'"));
    lista->setFiltered(true);
}

void TFR_ImpOutros::BitBtn2Click()
{
    ClientDataSet *lista = outros();
    if (!lista || !lista->active() || lista->isEmpty() || !DMDados)
        return;
    const Sessao &s = sessao();
    const QDate hoje = s.DataHoje.isValid() ? s.DataHoje : QDate::currentDate();
    const ResultadoImportacao r = ImportaLinhaOutroSistema(*DMDados, *DMDados->CDS_Funcionarios, *lista,
                                                           CidadeImportacao(DMDados->TOLV.connection(), configuracao()), hoje);
    if (!r.recusa.isEmpty()) {
        ShowMessage(r.recusa);
        return;
    }
    lista->next();
    DBGrid1->setFocus();
}

void TFR_ImpOutros::BTFecharClick()
{
    done(mrCancel);
}

} // namespace zuzaz
