#include "FuncListas.h"

#include "Funcionarios.h"

#include "data/Dados.h"
#include "employees/RegrasContasFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace zuzaz {

namespace {

// The form layout that holds the widget, and its row.
QFormLayout *formDe(QWidget *w, int *linha)
{
    if (!w || !w->parentWidget())
        return nullptr;
    for (QFormLayout *f : w->parentWidget()->findChildren<QFormLayout *>()) {
        QFormLayout::ItemRole papel;
        f->getWidgetPosition(w, linha, &papel);
        if (*linha >= 0)
            return f;
    }
    return nullptr;
}

DBLookupComboBox *combo(const char *nome, DataSource *lista, const QString &chave, const QString &mostra,
                        const char *campo)
{
    auto *c = new DBLookupComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->setDataSource(DMDados ? DMDados->DS_Funcionarios : nullptr);
    c->setDataField(QString::fromLatin1(campo));
    c->setLookup(lista, chave, mostra);
    c->setShowKey(true);
    return c;
}

} // namespace

ListasRegistro::ListasRegistro(TFR_Funcionarios &tela)
    : QObject(&tela)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("ListasRegistro"));
    Planos_CDS = new ClientDataSet(QStringLiteral("Planos_CDS"), this);
    Planos_CDS->setCommandText(QStringLiteral("SELECT CODIGO, NOME FROM PLANO_SAUDE ORDER BY NOME"));
    if (DMDados)
        Planos_CDS->setConnection(&DMDados->TOLV.connection());
    Planos_DS = new DataSource(Planos_CDS, this);
    if (!DMDados)
        return;

    // "Tipo Conta": the bank's account types beside the code.
    int linha = -1;
    if (QFormLayout *f = formDe(tela.DBTIPOCTADEP, &linha)) {
        LCTIPOCTADEP = combo("LCTIPOCTADEP", DMDados->DS_Contas, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                             "TIPOCTADEP");
        // the code and its list on one row
        const QFormLayout::TakeRowResult r = f->takeRow(linha);
        auto *caixa = new QWidget;
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(tela.DBTIPOCTADEP);
        h->addWidget(LCTIPOCTADEP, 1);
        h->addStretch();
        f->insertRow(linha, r.labelItem ? r.labelItem->widget() : nullptr, caixa);
        delete r.labelItem;
        delete r.fieldItem;
    }
    // "Plano": the list of plans in place of the code.
    if (auto *plano = tela.findChild<DBEdit *>(QStringLiteral("DBPLANO_SAUDE"))) {
        linha = -1;
        if (QFormLayout *f = formDe(plano, &linha)) {
            LCPLANO_SAUDE = combo("LCPLANO_SAUDE", Planos_DS, QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                                  "PLANO_SAUDE");
            // the plain code gives its row to the list
            const QString rotulo = f->labelForField(plano) ? QStringLiteral("Plano") : QString();
            f->removeRow(linha);
            f->insertRow(linha, rotulo, LCPLANO_SAUDE);
        }
    }
}

void ListasRegistro::Abre()
{
    if (!DMDados)
        return;
    Planos_CDS->close();
    Planos_CDS->open();
}

void ListasRegistro::DadosMudaram()
{
    if (!DMDados || !DMDados->CDS_Funcionarios->active())
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    ClientDataSet &contas = *DMDados->CDS_Contas;
    if (func.isEmpty()) {
        // an empty list keeps the account types as they were
        if (!contas.active())
            contas.open();
        return;
    }
    const QString banco = func.fieldByName(QStringLiteral("BCOSAL")).asString().trimmed();
    // read again only when the list holds another bank's types (the accounts screen
    // reloads it for the bank of its account)
    const QString consulta = QStringLiteral("select * from tiposcontas where banco = :WBANCO");
    if (contas.active() && !contas.filtered() && contas.commandText() == consulta &&
        contas.paramByName(QStringLiteral("WBANCO")).asString().trimmed() == banco)
        return;
    contas.setFiltered(false);
    AbreTiposConta(contas, banco);
}

} // namespace zuzaz
