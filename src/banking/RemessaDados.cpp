#include "RemessaDados.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

QString texto(ClientDataSet &cds, const char *campo)
{
    const Field *f = cds.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

DadosRemessaCNAB240 MontaDadosRemessa(db::Connection &con, int empresa, ClientDataSet &empresaCds,
                                      ClientDataSet &bancoCds, ClientDataSet *contasDebito,
                                      ClientDataSet &listaDepositos, const QString &banco,
                                      const QString &nomeBanco, const QDate &dataCredito, bool clienteHSBC)
{
    DadosRemessaCNAB240 d;
    d.banco = banco.trimmed();
    d.nomeBanco = nomeBanco.trimmed();
    d.arquivo = bancoCds.fieldByName(QStringLiteral("ARQUIVO")).asInteger();
    d.layout = texto(bancoCds, "LAYOUT");
    d.dataCredito = dataCredito;
    d.clienteHSBC = clienteHSBC;

    EmpresaRemessa &e = d.empresa;
    e.cnpj = texto(empresaCds, "CNPJ");
    e.codPgSal = texto(empresaCds, "CODPGSAL");
    e.agencia = texto(empresaCds, "AGESALARIOS");
    e.dvAgencia = texto(empresaCds, "DVAGESAL");
    e.conta = texto(empresaCds, "CTASALARIOS");
    e.dvConta = texto(empresaCds, "DVCTASAL");
    e.nome = texto(empresaCds, "NOME");
    e.endereco = texto(empresaCds, "ENDERECO");
    e.numero = texto(empresaCds, "NUMERO");
    e.complemento = texto(empresaCds, "COMPLEMENTO");
    e.cidade = texto(empresaCds, "CIDADE");
    e.cep = texto(empresaCds, "NUMCEP");
    e.uf = texto(empresaCds, "UF");

    if (contasDebito && contasDebito->active() && !contasDebito->isEmpty()) {
        ContaDebitoRemessa c;
        c.cnpj = texto(*contasDebito, "CNPJ");
        c.convenio = texto(*contasDebito, "CONVENIO");
        c.agencia = texto(*contasDebito, "AGENCIA");
        c.dvAgencia = texto(*contasDebito, "DVAGE");
        c.conta = texto(*contasDebito, "CONTA");
        c.dvConta = texto(*contasDebito, "DVCONTA");
        c.titular = texto(*contasDebito, "TITULAR");
        d.contaDebito = c;
    }

    ClientDataSet &lista = listaDepositos;
    if (!lista.active() || lista.isEmpty())
        return d;
    const Bookmark marca = lista.bookmark();
    for (lista.first(); !lista.eof(); lista.next()) {
        FavorecidoRemessa f;
        f.matFun = lista.fieldByName(QStringLiteral("MATFUN")).asInteger();
        f.nome = texto(lista, "NOME");
        f.cpf = texto(lista, "CPF");
        f.banco = texto(lista, "BCOSAL");
        f.tipoConta = texto(lista, "TIPOCTADEP");
        f.agencia = texto(lista, "AGESAL");
        f.dvAgencia = texto(lista, "DVAGESAL");
        f.conta = texto(lista, "CTASAL");
        f.dvConta = texto(lista, "DIGCTA");
        f.mesAno = texto(lista, "MESANO");
        f.liquido = lista.fieldByName(QStringLiteral("LIQUIDO")).asCurrency();
        const auto r = con.execute(QStringLiteral("select endereco, numero, complemento, bairro, nomcid, numcep, uf, "
                                                  "fone, tipoctadep from funcionarios where codigo = ? and emp = ?"),
                                   {f.matFun, empresa});
        if (!r.rows.empty()) {
            const auto &row = r.rows[0];
            f.endereco = row[0].toString().trimmed();
            f.numero = row[1].toString().trimmed();
            f.complemento = row[2].toString().trimmed();
            f.bairro = row[3].toString().trimmed();
            f.cidade = row[4].toString().trimmed();
            f.cep = row[5].toString().trimmed();
            f.uf = row[6].toString().trimmed();
            f.fone = row[7].toString().trimmed();
            // Fillers that copy the account without its type (GravaArqBco) leave it to the registry.
            if (f.tipoConta.isEmpty())
                f.tipoConta = row[8].toString().trimmed();
        }
        d.favorecidos.push_back(f);
    }
    if (lista.bookmarkValid(marca))
        lista.gotoBookmark(marca);
    return d;
}

} // namespace zuzaz
