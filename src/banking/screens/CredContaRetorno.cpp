// The credit screen's "Retorno" tab and its remittance check: thin handlers over
// banking/RetornoCNAB240.h.
#include "CredConta.h"

#include "banking/RetornoCNAB240.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CampoMesAno.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

std::function<QString(QWidget *, const QString &)> TFR_CredConta::escolheArquivo = [](QWidget *parent,
                                                                                     const QString &titulo) {
    return QFileDialog::getOpenFileName(parent, titulo);
};

void TFR_CredConta::montaRetorno()
{
    CDS_Retorno = new ClientDataSet(S("CDS_Retorno"), this);
    CDS_Retorno->addFieldDef(S("MATFUN"), FieldType::Integer);
    CDS_Retorno->addFieldDef(S("NOMEFUN"), FieldType::String, 60);
    CDS_Retorno->addFieldDef(S("VALOR"), FieldType::Currency);
    CDS_Retorno->addFieldDef(S("CREDITADO"), FieldType::Currency);
    CDS_Retorno->addFieldDef(S("SITUACAO"), FieldType::String, 30);
    CDS_Retorno->addFieldDef(S("RESULTADO"), FieldType::String, 100);
    CDS_Retorno->addFieldDef(S("CODRET"), FieldType::String, 2);
    CDS_Retorno->addFieldDef(S("CONTA"), FieldType::String, 12);
    CDS_Retorno->addFieldDef(S("DV"), FieldType::String, 1);
    CDS_Retorno->addFieldDef(S("AGE"), FieldType::String, 5);
    CDS_Retorno->addFieldDef(S("DVAG"), FieldType::String, 1);
    CDS_Retorno->persistentField(S("VALOR")).setDisplayFormat(S("##,##0.00"));
    CDS_Retorno->persistentField(S("CREDITADO")).setDisplayFormat(S("##,##0.00"));
    CDS_Retorno->createDataSet();
    DS_Retorno = new DataSource(CDS_Retorno, this);
    CDS_Ret = new ClientDataSet(S("CDS_Ret"), this);
    CDS_Ret->addFieldDef(S("CODRET"), FieldType::String, 2);
    CDS_Ret->addFieldDef(S("DESCRICAO"), FieldType::String, 100);
    CDS_Ret->createDataSet();
    DS_Ret = new DataSource(CDS_Ret, this);

    auto *grArquivo = new QGroupBox(S("Informações do Arquivo"), TabRetorno);
    EdArqRetorno = new QLineEdit(grArquivo);
    EdArqRetorno->setObjectName(S("EdArqRetorno"));
    EdArqRetorno->setReadOnly(true);
    BitBtn1 = new QPushButton(S("Lear Arquivo"), grArquivo);
    BitBtn1->setObjectName(S("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn3 = new QPushButton(S("Processar"), grArquivo);
    BitBtn3->setObjectName(S("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    auto *la = new QHBoxLayout(grArquivo);
    la->addWidget(EdArqRetorno, 1);
    la->addWidget(BitBtn1);
    la->addWidget(BitBtn3);

    DBGridRet = new DBGrid(DS_Ret, TabRetorno);
    DBGridRet->setObjectName(S("DBGridRet"));
    DBGridRet->setReadOnly(true);
    DBGridRet->setRowSelect(true);
    DBGridRet->addColumn(S("CODRET"), S("Código"), 55);
    DBGridRet->addColumn(S("DESCRICAO"), S("Retorno"), 330);
    DBGridRetFun = new DBGrid(DS_Retorno, TabRetorno);
    DBGridRetFun->setObjectName(S("DBGridRetFun"));
    DBGridRetFun->setReadOnly(true);
    DBGridRetFun->setRowSelect(true);
    DBGridRetFun->addColumn(S("MATFUN"), S("Código"), 55);
    DBGridRetFun->addColumn(S("NOMEFUN"), S("Nome"), 220);
    DBGridRetFun->addColumn(S("CODRET"), S("Cod"), 40);
    DBGridRetFun->addColumn(S("CONTA"), S("Conta"), 100);
    DBGridRetFun->addColumn(S("DV"), S("DV"), 30);
    DBGridRetFun->addColumn(S("AGE"), S("Agencia"), 60);
    DBGridRetFun->addColumn(S("VALOR"), S("Valor"), 80);
    DBGridRetFun->addColumn(S("CREDITADO"), S("Creditado"), 80);
    DBGridRetFun->addColumn(S("SITUACAO"), S("Situação"), 160);

    auto *grades = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(S("Dê clique duplo no retorno para filtrar funcionários "), TabRetorno));
    esquerda->addWidget(DBGridRet, 1);
    grades->addLayout(esquerda, 2);
    grades->addWidget(DBGridRetFun, 3);
    auto *l = new QVBoxLayout(TabRetorno);
    l->addWidget(grArquivo);
    l->addLayout(grades, 1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(DBGridRet, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridRetDblClick(); }); });
}

void TFR_CredConta::BitBtn1Click()
{
    const QString arquivo = escolheArquivo(this, S("Arquivo de retorno do banco"));
    if (!arquivo.isEmpty())
        EdArqRetorno->setText(arquivo);
}

void TFR_CredConta::BitBtn3Click()
{
    if (!m_con)
        return;
    if (EdArqRetorno->text().trimmed().isEmpty()) {
        ShowMessage(S("Escolha o arquivo de retorno do banco (Lear Arquivo)."));
        return;
    }
    PedidoRetorno p;
    p.empresa = m_empresa;
    p.mesAno = mesAnoDoCampo(EdMesAno);
    p.lote = EdLote->value();
    p.caminho = EdArqRetorno->text().trimmed();
    const ResultadoRetorno r = AplicaRetornoCNAB240(*m_con, p);
    if (!r.erro.isEmpty()) {
        ShowMessage(TextoResultadoRetorno(r));
        return;
    }
    // One detail row per code of each person (a refused batch's codes first), one
    // code-list row per code met; the amount the bank credited where it wrote one, and
    // what the return made of the credit (refused, credited for another amount ...).
    CDS_Retorno->setFiltered(false);
    CDS_Retorno->emptyDataSet();
    CDS_Ret->emptyDataSet();
    QSet<int> reabertos;  // paid by an earlier return, refused now
    for (const PessoaDoRetorno &p : r.pagosRecusados)
        reabertos.insert(p.matFun);
    for (const SegmentoRetorno &s : r.leitura.segmentos) {
        QString situacao = TextoSituacaoSegmento(s);
        const SituacaoRetorno naoFeito = SituacaoDoSegmento(s);
        if (reabertos.contains(s.matFun) && (naoFeito == SituacaoRetorno::Recusado || naoFeito == SituacaoRetorno::Excluido))
            situacao += S(" (estava pago)");
        for (const QString &codigo : CodigosDoSegmento(s)) {
            const QString texto = r.textos.value(codigo);
            CDS_Retorno->append();
            CDS_Retorno->fieldByName(S("MATFUN")).setAsInteger(s.matFun);
            CDS_Retorno->fieldByName(S("NOMEFUN")).setAsString(s.nome);
            CDS_Retorno->fieldByName(S("VALOR")).setAsCurrency(s.valor);
            if (s.creditado)
                CDS_Retorno->fieldByName(S("CREDITADO")).setAsCurrency(*s.creditado);
            CDS_Retorno->fieldByName(S("SITUACAO")).setAsString(situacao);
            CDS_Retorno->fieldByName(S("RESULTADO")).setAsString(texto);
            CDS_Retorno->fieldByName(S("CODRET")).setAsString(codigo);
            CDS_Retorno->fieldByName(S("CONTA")).setAsString(s.conta);
            CDS_Retorno->fieldByName(S("DV")).setAsString(s.dvConta);
            CDS_Retorno->fieldByName(S("AGE")).setAsString(s.agencia);
            CDS_Retorno->fieldByName(S("DVAG")).setAsString(s.dvAgencia);
            CDS_Retorno->post();
            if (!CDS_Ret->locate(S("CODRET"), {codigo})) {
                CDS_Ret->append();
                CDS_Ret->fieldByName(S("CODRET")).setAsString(codigo);
                CDS_Ret->fieldByName(S("DESCRICAO")).setAsString(texto);
                CDS_Ret->post();
            }
        }
    }
    CDS_Retorno->setIndexFieldNames(S("NOMEFUN"));
    CDS_Retorno->first();
    CDS_Ret->first();
    if (r.aplicado)
        Carrega();  // the rows' new situations
    ShowMessage(TextoResultadoRetorno(r));
}

void TFR_CredConta::DBGridRetDblClick()
{
    if (CDS_Ret->isEmpty())
        return;
    CDS_Retorno->setFilter(S("CODRET = '%1'").arg(CDS_Ret->fieldByName(S("CODRET")).asString()));
    CDS_Retorno->setFiltered(true);
    CDS_Retorno->first();
}

void TFR_CredConta::BitBtn5Click()
{
    if (!m_con)
        return;
    const QString arquivo = escolheArquivo(this, S("Arquivo de remessa a conferir"));
    if (arquivo.isEmpty())
        return;
    // The payroll rows on the screen, under their filter.
    QHash<int, Currency> folha;
    if (Folha_CDS->active())
        for (Folha_CDS->first(); !Folha_CDS->eof(); Folha_CDS->next())
            folha.insert(int(Folha_CDS->fieldByName(S("MATFUN")).asInteger()),
                         Folha_CDS->fieldByName(S("LIQUIDO")).asCurrency());
    const ConferenciaRemessa c =
        ConfereRemessaCNAB240(*m_con, m_empresa, mesAnoDoCampo(EdMesAno), EdLote->value(), arquivo, folha);
    QStringList texto;
    if (!c.erro.isEmpty())
        texto << c.erro;
    if (c.diferencas > 0)
        texto << S("%1 funcionário(s) com valor diferente do arquivo: anotado em cada um.").arg(c.diferencas);
    texto << c.naoLocalizados;
    if (!texto.isEmpty())
        ShowMessage(texto.join(QLatin1Char('\n')));
    if (Folha_CDS->active())
        Folha_CDS->first();
}

} // namespace zuzaz
