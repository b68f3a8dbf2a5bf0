#include "ValeTransporte.h"

#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/Cp1252.h"
#include "platform/textfile/TextFile.h"

#include <QDate>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

Currency CustoValeTransporte(int quant, int quant2, const Currency &custoUnitario)
{
    return (custoUnitario * std::int64_t(quant + quant2)).rounded(2, Rounding::HalfAwayZero);
}

Currency CustoUnitarioVT(db::Connection &c, int empresa)
{
    const auto r = c.execute(QStringLiteral("SELECT CUSTOVT FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    return r.rows.empty() ? Currency() : moeda(r.rows[0][0]);
}

QString RecusaNovoValeTransporte(db::Connection &c, int empresa, int matFun, const QString &mesAno)
{
    const auto f = c.execute(QStringLiteral("SELECT CODAFT, DESLIG FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                             {matFun, empresa});
    if (!f.rows.empty()) {
        const int codAft = f.rows[0][0].toInt();
        if (codAft >= 1 && codAft <= 99)
            return QStringLiteral("Funcionário desligado em..: ") +
                   f.rows[0][1].toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    const auto v = c.execute(
        QStringLiteral("SELECT COUNT(*) FROM VALETRANSP WHERE CODIGO = ? AND MESANO = ? AND EMPRESA = ?"),
        {matFun, mesAno, empresa});
    if (!v.rows.empty() && v.rows[0][0].toInt() > 0)
        return QStringLiteral("Já existe lançamento para este mês");
    return QString();
}

QString MesSeguinteVT(const QString &mesAno)
{
    int mes = mesAno.left(2).toInt();
    int ano = mesAno.mid(2, 4).toInt();
    if (++mes > 12) {
        mes = 1;
        ++ano;
    }
    return StrZero(mes, 2) + StrZero(ano, 4);
}

int DuplicaValesTransporte(db::Connection &c, int empresa, const QString &mesAno)
{
    const QString destino = MesSeguinteVT(mesAno);
    const bool propria = !c.inTransaction();
    if (propria)
        c.startTransaction();
    try {
        const auto r = c.execute(
            QStringLiteral("INSERT INTO VALETRANSP (EMPRESA, MESANO, CODIGO, CUSTO, NDIAS, QUANT, QUANT2) "
                           "SELECT V.EMPRESA, ?, V.CODIGO, V.CUSTO, V.NDIAS, V.QUANT, V.QUANT2 FROM VALETRANSP V "
                           "WHERE V.EMPRESA = ? AND V.MESANO = ? AND NOT EXISTS (SELECT 1 FROM VALETRANSP D "
                           "WHERE D.EMPRESA = V.EMPRESA AND D.MESANO = ? AND D.CODIGO = V.CODIGO) "
                           "ORDER BY V.CODIGO, V.REGISTRO"),
            {destino, empresa, mesAno, destino});
        if (propria)
            c.commit();
        return int(r.rowsAffected);
    } catch (...) {
        if (propria && c.inTransaction())
            c.rollback();
        throw;
    }
}

std::vector<PedidoValeTransporte> PedidosValeTransporte(db::Connection &c, int empresa, const QString &mesAno)
{
    const auto r = c.execute(
        QStringLiteral("SELECT F.CPF, V.NDIAS, V.CUSTO, F.NOME, F.CARTAOVT, V.CODIGO FROM VALETRANSP V "
                       "INNER JOIN FUNCIONARIOS F ON (F.CODIGO = V.CODIGO AND F.EMP = V.EMPRESA) "
                       "WHERE V.EMPRESA = ? AND V.MESANO = ? ORDER BY V.CODIGO, V.REGISTRO"),
        {empresa, mesAno});
    std::vector<PedidoValeTransporte> pedidos;
    pedidos.reserve(r.rows.size());
    for (const auto &row : r.rows)
        pedidos.push_back({row[0].toString().trimmed(), row[1].toInt(), moeda(row[2]), row[3].toString().trimmed(),
                           row[4].toString(), row[5].toInt()});
    return pedidos;
}

QString LinhaPedidoValeTransporte(const PedidoValeTransporte &p)
{
    const QChar s = QLatin1Char('|');
    return p.cpf + s + StrZero(p.dias, 2) + s + p.custo.toBrazilian(2) + s + p.nome + s + p.cartao.mid(3, 2) +
           QStringLiteral("|000");
}

QStringList LinhasPedidoValeTransporte(const std::vector<PedidoValeTransporte> &pedidos)
{
    QStringList linhas{QStringLiteral("0800")};
    for (const PedidoValeTransporte &p : pedidos)
        linhas << LinhaPedidoValeTransporte(p);
    return linhas;
}

QStringList FalhasPedidoValeTransporte(const std::vector<PedidoValeTransporte> &pedidos)
{
    QStringList falhas;
    for (const PedidoValeTransporte &p : pedidos) {
        const QString quem = p.nome.trimmed().isEmpty() ? QStringLiteral("Funcionário %1").arg(p.codigo)
                                                        : QStringLiteral("%1 (código %2)").arg(p.nome.trimmed()).arg(p.codigo);
        auto falha = [&](const QString &t) { falhas << quem + QStringLiteral(" - ") + t; };
        const QString cpf = p.cpf.trimmed();
        if (cpf.isEmpty())
            falha(QStringLiteral("CPF não informado."));
        else if (cpf.size() != 11 || !DigitoCPF(cpf, DocumentoCPF))
            falha(QStringLiteral("CPF inválido (informado \"%1\"): confira os dígitos no cadastro.").arg(cpf));
        if (p.dias < 0 || p.dias > 99)
            falha(QStringLiteral("Dias fora do intervalo de 0 a 99 (informado %1).").arg(p.dias));
        if (p.custo < Currency())
            falha(QStringLiteral("Custo negativo (informado %1).").arg(p.custo.toBrazilian(2)));
        if (p.nome.trimmed().isEmpty())
            falha(QStringLiteral("Nome não informado."));
        const QString separador = QStringLiteral("|");
        for (const auto &[campo, valor] : {std::pair{QStringLiteral("CPF"), p.cpf}, std::pair{QStringLiteral("Nome"), p.nome},
                                           std::pair{QStringLiteral("Cartão VT"), p.cartao.mid(3, 2)}})
            if (const QString t = TextoCaractereProibido(campo, valor, separador); !t.isEmpty())
                falha(t);
            else if (!cp1252::canEncode(valor))
                // The file is Windows-1252: a character it has no byte for would go as "?".
                falha(QStringLiteral("%1 com caractere que o arquivo não aceita (\"%2\"): corrija no cadastro.")
                          .arg(campo, cp1252::firstUnencodable(valor)));
    }
    return falhas;
}

QString GravaPedidoValeTransporte(const QString &caminho, const std::vector<PedidoValeTransporte> &pedidos)
{
    if (const QStringList falhas = FalhasPedidoValeTransporte(pedidos); !falhas.isEmpty())
        return falhas.join(QLatin1Char('\n'));
    TextFileWriter w(TextEncoding::Windows1252, LineEnding::CrLf);
    if (!w.open(caminho))
        return w.errorString();
    for (const QString &linha : LinhasPedidoValeTransporte(pedidos))
        w.writeLine(linha);
    if (!w.commit())
        return w.errorString();
    return QString();
}

QString ConsultaPedidoConcessaoVT()
{
    return QStringLiteral(
        "SELECT V.REGISTRO, V.CODIGO, V.MESANO, V.PERCURSO, V.ID_CONDUCAO, C.DESCRICAO AS CONDUCAO, "
        "F.NOME, F.CTPS, F.SERIE, F.ENDERECO, F.NUMERO, F.BAIRRO, F.NOMCID, F.DATAI_VT, "
        "COALESCE(NULLIF(TRIM(E.RSOCIAL), ''), E.NOME) AS EMP_RSOCIAL, E.CNPJ AS EMP_CNPJ, "
        "E.ENDERECO AS EMP_ENDERECO, E.NUMERO AS EMP_NUMERO, E.BAIRRO AS EMP_BAIRRO, E.CIDADE AS EMP_CIDADE, "
        "E.UF AS EMP_UF, E.LOGO AS EMP_LOGO "
        "FROM VALETRANSP V "
        "JOIN FUNCIONARIOS F ON F.CODIGO = V.CODIGO AND F.EMP = V.EMPRESA "
        "LEFT JOIN EMPRESA E ON E.CODIGO = V.EMPRESA "
        "LEFT JOIN VALE_CONDUCAO C ON C.CODIGO = V.ID_CONDUCAO "
        "WHERE V.EMPRESA = :wemp AND V.MESANO = :wmes AND V.CODIGO = :wcod "
        "ORDER BY V.REGISTRO");
}

QString TextoPercursoVT(const QString &percurso)
{
    const QString p = percurso.trimmed();
    if (p == QLatin1String("1"))
        return QStringLiteral("Residência Trabalho");
    if (p == QLatin1String("2"))
        return QStringLiteral("Trabalho Residência");
    return QString();
}

QString CtpsSerieVT(const QString &ctps, const QString &serie)
{
    const QString c = ctps.trimmed(), s = serie.trimmed();
    if (c.isEmpty() || s.isEmpty())
        return c + s;
    return c + QStringLiteral(" / ") + s;
}

QString EnderecoEmpregadorVT(const QString &endereco, const QString &numero, const QString &bairro)
{
    QString linha = endereco.trimmed();
    if (!numero.trimmed().isEmpty())
        linha += (linha.isEmpty() ? QString() : QStringLiteral(", ")) + numero.trimmed();
    if (!bairro.trimmed().isEmpty())
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" - ")) + bairro.trimmed();
    return linha;
}

std::vector<ConducaoDeclaracaoVT> ConducoesDeclaracaoVT(db::Connection &c, int empresa, int matFun)
{
    // Latest month first: MESANO is "MMYYYY", so the year and the month are compared apart.
    const db::QueryResult r = c.execute(
        QStringLiteral("SELECT V.MESANO, V.PERCURSO, V.VALE_DIA, C.DESCRICAO, C.VALOR_UM "
                       "FROM VALETRANSP V JOIN VALE_CONDUCAO C ON C.CODIGO = V.ID_CONDUCAO "
                       "WHERE V.EMPRESA = ? AND V.CODIGO = ? "
                       "ORDER BY SUBSTRING(V.MESANO FROM 3 FOR 4) DESC, SUBSTRING(V.MESANO FROM 1 FOR 2) DESC, "
                       "V.REGISTRO"),
        {empresa, matFun});
    std::vector<ConducaoDeclaracaoVT> linhas;
    if (r.rows.empty())
        return linhas;
    const QString mes = r.rows.front()[0].toString();
    for (const db::Row &l : r.rows) {
        if (l[0].toString() != mes)
            break;
        linhas.push_back({TextoPercursoVT(l[1].toString()), l[3].toString().trimmed(), l[2].toInt(), moeda(l[4])});
    }
    return linhas;
}

} // namespace zuzaz
