#include "CreditoFerias.h"

#include "RemessaCampos.h"
#include "data/RegistroFixo.h"
#include "platform/db/FbConnection.h"

#include <QDir>
#include <QHash>

namespace zuzaz {

namespace {

using F = FormaCampo;

QString txt(const QVariant &v)
{
    return v.toString().trimmed();
}

struct CabecalhoFerias {
    QString banco, nomeBanco, layout;
    int arquivo = 0;
    int lote = 0;
    QString cnpj, codPgSal, agencia, dvAgencia, conta, dvConta, nomeEmpresa;
    QDateTime momento;
    QDate dataCredito;
};

// Positions 19-102 of the file header, repeated in the batch header.
std::vector<CampoFixo> empresa(const CabecalhoFerias &c)
{
    return {
        {QStringLiteral("CNPJ da empresa"), 19, 32, F::Numero, c.cnpj},
        {QStringLiteral("Código da empresa no banco"), 33, 52, F::Numero, c.codPgSal},
        {QStringLiteral("Agência de salários"), 53, 57, F::Numero, c.agencia},
        {QStringLiteral("Dígito da conta de salários"), 58, 58, F::Texto, c.dvConta},
        {QStringLiteral("Conta de salários"), 59, 70, F::Numero, c.conta},
        {QStringLiteral("Dígito da conta de salários"), 71, 71, F::Texto, c.dvConta},
        {QStringLiteral("Dígito da agência de salários"), 72, 72, F::Texto, c.dvAgencia},
        {QStringLiteral("Nome da empresa"), 73, 102, F::Texto, c.nomeEmpresa},
    };
}

std::vector<CampoFixo> headerArquivo(const CabecalhoFerias &c)
{
    std::vector<CampoFixo> r = {
        {QStringLiteral("Banco"), 1, 3, F::Numero, c.banco},
        // FEBRABAN CNAB 240: the file header's batch field is 0000 (G002).
        {QStringLiteral("Lote"), 4, 7, F::Fixo, QStringLiteral("0000")},
        {QStringLiteral("Tipo"), 8, 18, F::Fixo, QStringLiteral("0         2")},
    };
    for (const CampoFixo &e : empresa(c))
        r.push_back(e);
    r.insert(r.end(), {
        {QStringLiteral("Nome do banco"), 103, 132, F::Texto, c.nomeBanco},
        {QStringLiteral("Remessa"), 133, 143, F::Fixo, remessa::brancos(10) + QStringLiteral("1")},
        {QStringLiteral("Data de geração"), 144, 151, F::Data, c.momento.date()},
        {QStringLiteral("Hora de geração"), 152, 157, F::Fixo, remessa::hora(c.momento.time())},
        {QStringLiteral("Número do arquivo"), 158, 163, F::Numero, c.arquivo},
        {QStringLiteral("Layout do banco"), 164, 166, F::Numero, c.layout},
        {QStringLiteral("Densidade"), 167, 171, F::Fixo, QStringLiteral("01600")},
        {QStringLiteral("Brancos"), 172, 240, F::Fixo, remessa::brancos(69)},
    });
    return r;
}

std::vector<CampoFixo> headerLote(const CabecalhoFerias &c)
{
    std::vector<CampoFixo> r = {
        {QStringLiteral("Banco"), 1, 3, F::Numero, c.banco},
        {QStringLiteral("Lote"), 4, 7, F::Numero, c.lote},
        // A credit batch: operation "C" (FEBRABAN G028), service 30 salary payment.
        {QStringLiteral("Serviço"), 8, 13, F::Fixo, QStringLiteral("1C3001")},
        {QStringLiteral("Layout do banco"), 14, 16, F::Numero, c.layout},
        {QStringLiteral("Inscrição"), 17, 18, F::Fixo, QStringLiteral(" 2")},
    };
    for (const CampoFixo &e : empresa(c))
        r.push_back(e);
    r.insert(r.end(), {
        {QStringLiteral("Brancos"), 103, 222, F::Fixo, remessa::brancos(120)},
        {QStringLiteral("Forma"), 223, 240, F::Fixo, QStringLiteral("01") + remessa::brancos(16)},
    });
    return r;
}

std::vector<CampoFixo> segmentoA(const CabecalhoFerias &c, const FavorecidoRemessa &f, int contador)
{
    return {
        {QStringLiteral("Banco"), 1, 3, F::Numero, c.banco},
        {QStringLiteral("Lote"), 4, 7, F::Numero, c.lote},
        {QStringLiteral("Registro"), 8, 8, F::Fixo, QStringLiteral("3")},
        {QStringLiteral("Sequência"), 9, 13, F::Numero, contador},
        {QStringLiteral("Segmento"), 14, 20, F::Fixo, QStringLiteral("A000018")},
        {QStringLiteral("Banco do favorecido"), 21, 23, F::Numero, f.banco},
        {QStringLiteral("Agência"), 24, 28, F::Numero, f.agencia},
        {QStringLiteral("Brancos"), 29, 29, F::Fixo, QStringLiteral(" ")},
        {QStringLiteral("Conta"), 30, 41, F::Numero, f.conta},
        {QStringLiteral("Dígito da conta"), 42, 42, F::Texto, remessa::dv(f.dvConta)},
        {QStringLiteral("Brancos"), 43, 43, F::Fixo, QStringLiteral(" ")},
        {QStringLiteral("Nome"), 44, 73, F::Texto, f.nome},
        {QStringLiteral("Brancos"), 74, 93, F::Fixo, remessa::brancos(20)},
        {QStringLiteral("Data do crédito"), 94, 101, F::Data, c.dataCredito},
        {QStringLiteral("Moeda"), 102, 104, F::Fixo, QStringLiteral("R$ ")},
        {QStringLiteral("Brancos"), 105, 121, F::Fixo, remessa::brancos(17)},
        {QStringLiteral("Valor a creditar"), 122, 134, F::Valor, QVariant::fromValue(f.liquido)},
        {QStringLiteral("Aviso"), 135, 135, F::Fixo, QStringLiteral("N")},
        {QStringLiteral("Brancos"), 136, 217, F::Fixo, remessa::brancos(82)},
        {QStringLiteral("Finalidade"), 218, 240, F::Fixo, QStringLiteral("       CC   0          ")},
    };
}

std::vector<CampoFixo> trailerArquivo(const CabecalhoFerias &c, int contador)
{
    return {
        {QStringLiteral("Banco"), 1, 3, F::Numero, c.banco},
        {QStringLiteral("Lote"), 4, 23, F::Fixo, QStringLiteral("99999         000001")},
        {QStringLiteral("Registros"), 24, 29, F::Numero, contador},
        {QStringLiteral("Contas"), 30, 35, F::Fixo, QStringLiteral("000000")},
        {QStringLiteral("Brancos"), 36, 240, F::Fixo, remessa::brancos(205)},
    };
}

// The record, or the fault (prefixed with who it is about) added to falhas.
QString monta(const std::vector<CampoFixo> &campos, const QString &quem, QStringList *falhas)
{
    QString erro;
    const QString r = montaRegistro(campos, 240, &erro);
    if (r.isEmpty()) {
        const QString e = quem.isEmpty() ? erro : quem + QStringLiteral(" - ") + erro;
        if (!falhas->contains(e))
            *falhas << e;
    }
    return r;
}

// The HSBC form: HSBC's CNAB 240 records with the batch typed at the validation as the
// batch number of the records, the chosen month in place of a payroll month, the
// account and name of the list and the address of the registry.
ResultadoCredito gravaFeriasHSBC(db::Connection &con, const PedidoCreditoFerias &p, const QString &nomeBanco,
                                 std::vector<FavorecidoRemessa> pagar, ResultadoCredito res,
                                 RemessaCNAB240::Relogio relogio)
{
    DadosRemessaCNAB240 d;
    d.forma = FormaCNAB240::HSBC;
    d.banco = QStringLiteral("399");
    d.nomeBanco = nomeBanco;
    d.arquivo = p.lote;
    d.dataCredito = p.dataCredito;
    const auto b = con.execute(QStringLiteral("SELECT TIPOSERV, FORMALAN FROM BANCOS WHERE CODIGO = '399'"));
    if (!b.rows.empty()) {
        d.tipoServico = txt(b.rows[0][0]);
        d.formaLancamento = txt(b.rows[0][1]);
    }
    const auto e = con.execute(
        QStringLiteral("SELECT CNPJ, CODPGSAL, AGESALARIOS, DVAGESAL, CTASALARIOS, DVCTASAL, NOME, ENDERECO, NUMERO, "
                       "COMPLEMENTO, CIDADE, NUMCEP, UF FROM EMPRESA WHERE CODIGO = ?"),
        {p.empresa});
    if (!e.rows.empty()) {
        const auto &l = e.rows[0];
        QString *campos[] = {&d.empresa.cnpj,     &d.empresa.codPgSal, &d.empresa.agencia,  &d.empresa.dvAgencia,
                             &d.empresa.conta,    &d.empresa.dvConta,  &d.empresa.nome,     &d.empresa.endereco,
                             &d.empresa.numero,   &d.empresa.complemento, &d.empresa.cidade, &d.empresa.cep,
                             &d.empresa.uf};
        int i = 0;
        for (QString *c : campos)
            *c = txt(l[i++]);
    }
    // The addresses of the company's employees, read once.
    QHash<int, db::Row> enderecos;
    for (const auto &l : con.execute(QStringLiteral("SELECT CODIGO, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, NOMCID, "
                                                    "NUMCEP, UF FROM FUNCIONARIOS WHERE EMP = ?"),
                                     {p.empresa})
                             .rows)
        enderecos.insert(l[0].toInt(), l);
    for (FavorecidoRemessa &f : pagar) {
        f.mesAno = p.mesAno;
        if (const auto it = enderecos.constFind(f.matFun); it != enderecos.constEnd()) {
            const db::Row &l = *it;
            f.endereco = txt(l[1]);
            f.numero = txt(l[2]);
            f.complemento = txt(l[3]);
            f.bairro = txt(l[4]);
            f.cidade = txt(l[5]);
            f.cep = txt(l[6]);
            f.uf = txt(l[7]);
        }
    }
    auto monta = [&d, relogio](const std::vector<FavorecidoRemessa> &f) {
        DadosRemessaCNAB240 x = d;
        x.favorecidos = f;
        return RemessaCNAB240(x, relogio);
    };
    res.falhas = FalhasRemessa([&](const auto &f) { return monta(f).valida(); }, pagar);
    if (!res.falhas.isEmpty())
        return res;
    const QString pasta = p.pasta.trimmed();
    if (const QString destino = PreparaDestino(pasta, p.arquivo); !destino.isEmpty()) {
        res.falhas << destino;
        return res;
    }
    const QString caminho = pasta + QLatin1Char('/') + p.arquivo.trimmed();
    QString erro;
    if (!remessa::GravaRegistros(monta(pagar).registros(), 240, caminho, &erro)) {
        res.falhas << erro;
        return res;
    }
    for (const FavorecidoRemessa &f : pagar)
        res.total += f.liquido;
    res.gravado = true;
    res.caminho = caminho;
    res.enviados = int(pagar.size());
    return res;
}

} // namespace

std::vector<LinhaCreditoFerias> CarregaCreditoFerias(db::Connection &con, int empresa, const QString &mesAno)
{
    std::vector<LinhaCreditoFerias> r;
    const auto q = con.execute(
        QStringLiteral("SELECT R.MATFUN, F.NOME, F.CPF, F.BCOSAL, F.AGESAL, F.DVAGESAL, F.CTASAL, F.DIGCTA, "
                       "COALESCE(R.LIQU01, 0) + COALESCE(R.LIQU02, 0), R.MESPER1 "
                       "FROM RECFER R JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
                       "WHERE R.EMPRESA = ? AND R.MESPER1 = ? ORDER BY F.NOME, R.INIG01"),
        {empresa, mesAno});
    for (const auto &l : q.rows) {
        LinhaCreditoFerias x;
        x.f.matFun = l[0].toInt();
        x.f.nome = txt(l[1]);
        x.f.cpf = txt(l[2]);
        x.f.banco = txt(l[3]);
        x.f.agencia = txt(l[4]);
        x.f.dvAgencia = txt(l[5]);
        x.f.conta = txt(l[6]);
        x.f.dvConta = txt(l[7]);
        x.f.liquido = Currency::fromVariant(l[8]).value_or(Currency());
        x.f.mesAno = txt(l[9]);
        r.push_back(x);
    }
    return r;
}

QString TituloCreditoFerias(const QString &banco, const QString &nomeBanco, const QString &mesAno)
{
    return QStringLiteral("BANCO - ") + banco.trimmed() + QStringLiteral(" - ") + nomeBanco.trimmed() +
           QStringLiteral(" Mês - ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2);
}

QString NomeArquivoFerias(const QString &mesAno, const QString &nomeBanco)
{
    return QStringLiteral("FERIAS_") + nomeBanco.trimmed() + mesAno + QStringLiteral(".TXT");
}

ResultadoCredito GravaCreditoFerias(db::Connection &con, const PedidoCreditoFerias &p, RemessaCNAB240::Relogio relogio)
{
    ResultadoCredito res;
    const QString banco = p.banco.trimmed();
    const auto b = con.execute(QStringLiteral("SELECT DESCRICAO, LAYOUT, PADRAO, ARQUIVO FROM BANCOS WHERE CODIGO = ?"),
                               {banco});
    if (b.rows.empty()) {
        res.falhas << QStringLiteral("Banco %1 não cadastrado.").arg(banco);
        return res;
    }
    const int padrao = b.rows[0][2].toInt();
    // The HSBC form is the only one for a bank of its own layout; any other writes nothing.
    const bool hsbc = padrao == 0 && banco == QLatin1String("399");
    if (padrao != 1 && !hsbc)
        return res;

    std::vector<FavorecidoRemessa> pagar;
    for (const LinhaCreditoFerias &l : p.linhas) {
        if (l.pagar != PagarSim || l.f.banco.trimmed() != banco)
            continue;
        if (l.f.agencia.trimmed().isEmpty() || l.f.conta.trimmed().isEmpty())
            res.deixados << l.f.nome + QStringLiteral(" sem nr de conta ou agência corrija");
        else if (l.f.liquido <= Currency())
            res.deixados << l.f.nome + QStringLiteral(" - líquido de férias zero ou negativo");
        else
            pagar.push_back(l.f);
    }
    if (pagar.empty()) {
        res.falhas << TextoNenhumDeposito;
        return res;
    }
    if (hsbc)
        return gravaFeriasHSBC(con, p, txt(b.rows[0][0]), std::move(pagar), std::move(res), std::move(relogio));

    CabecalhoFerias c;
    c.banco = banco;
    c.nomeBanco = txt(b.rows[0][0]);
    c.layout = txt(b.rows[0][1]);
    c.arquivo = b.rows[0][3].toInt();
    // FEBRABAN CNAB 240, G002: the batch number counts the batches of the file, and the
    // file holds one, 0001. The batch the clerk typed stays the file's own (CODLOTE).
    c.lote = 1;
    c.dataCredito = p.dataCredito;
    c.momento = relogio ? relogio() : QDateTime::currentDateTime();
    const auto e = con.execute(QStringLiteral("SELECT CNPJ, CODPGSAL, AGESALARIOS, DVAGESAL, CTASALARIOS, DVCTASAL, NOME "
                                              "FROM EMPRESA WHERE CODIGO = ?"),
                               {p.empresa});
    if (!e.rows.empty()) {
        const auto &l = e.rows[0];
        c.cnpj = txt(l[0]);
        c.codPgSal = txt(l[1]);
        c.agencia = txt(l[2]);
        c.dvAgencia = txt(l[3]);
        c.conta = txt(l[4]);
        c.dvConta = txt(l[5]);
        c.nomeEmpresa = txt(l[6]);
    }
    if (!p.dataCredito.isValid())
        res.falhas << QStringLiteral("Data do crédito não informada.");

    QStringList linhas;
    linhas << monta(headerArquivo(c), QStringLiteral("Empresa"), &res.falhas)
           << monta(headerLote(c), QStringLiteral("Empresa"), &res.falhas);
    int contador = 3;
    for (const FavorecidoRemessa &f : pagar) {
        const QString quem = remessa::quemE(f.nome, f.matFun);
        remessa::Verificacao v;
        v.digito(f.dvConta, QStringLiteral("Dígito da conta"), quem);
        if (!v.ok() && !res.falhas.contains(v.erro()))
            res.falhas << v.erro();
        linhas << monta(segmentoA(c, f, contador++), quem, &res.falhas);
        res.total += f.liquido;
    }
    linhas << monta(trailerArquivo(c, contador), QString(), &res.falhas);
    if (!res.falhas.isEmpty())
        return res;

    const QString pasta = p.pasta.trimmed();
    const QString destino = PreparaDestino(pasta, p.arquivo);
    if (!destino.isEmpty()) {
        res.falhas << destino;
        return res;
    }
    const QString caminho = pasta + QLatin1Char('/') + p.arquivo.trimmed();
    QString erro;
    if (!remessa::GravaRegistros(linhas, 240, caminho, &erro)) {
        res.falhas << erro;
        return res;
    }
    res.gravado = true;
    res.caminho = caminho;
    res.enviados = int(pagar.size());
    return res;
}

} // namespace zuzaz
