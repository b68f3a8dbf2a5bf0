#include "TabelaSIGA.h"

#include "FolhaMesSIGA.h"

#include "data/RegistroFixo.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "statutory/ValoresLidos.h"

#include <QFile>
#include <map>
#include <optional>
#include <set>

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

QVariantList listaCodigos(const std::vector<int> &codigos)
{
    QVariantList l;
    for (int c : codigos)
        l << c;
    return l;
}

// The SIGA item types of one employee's month (or of every employee: matfun 0).
std::map<int, std::map<QString, SomaTipoSIGA>> somasPorTipo(db::Connection &con, int empresa,
                                                            const QString &mesAno, int matfun)
{
    QString sql = QStringLiteral(
        "SELECT R.MATFUN, T.CODOUT, SUM(R.VALREM), SUM(R.VALDES) FROM RDEGERAL R "
        "JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
        "WHERE R.EMPRESA = ? AND R.MESANO = ? "
        "  AND EXISTS (SELECT 1 FROM SIGA_TIPORDE S WHERE S.COD_SIGA = T.CODOUT) ");
    std::vector<QVariant> p{empresa, mesAno};
    if (matfun) {
        sql += QStringLiteral("AND R.MATFUN = ? ");
        p.push_back(matfun);
    }
    sql += QStringLiteral("GROUP BY R.MATFUN, T.CODOUT");
    std::map<int, std::map<QString, SomaTipoSIGA>> r;
    for (const auto &row : con.execute(sql, p).rows)
        r[row[0].toInt()][texto(row[1])] = {valor(row[2]), valor(row[3])};
    return r;
}

const char *const SqlLinhas =
    "SELECT L.CODIGO, L.MATFUN, F.NOME, F.CPF, L.STATUS, L.IMPRIM, L.PROTOCOLO, L.TIPO_CARGO, L.TIPO_FUNCAO, "
    "  L.FUNCAO_TMP, L.CLASSE, L.CARGO_SIGA, S.ORGAO_SIGA, L.FUNCAO, L.LIQUIDO, L.JORNADA "
    "FROM SIGA_SALARIO L "
    "JOIN FUNCIONARIOS F ON F.CODIGO = L.MATFUN AND F.EMP = L.EMPRESA "
    "JOIN SETORES S ON S.CODIGO = L.CODSET AND S.EMPRESA = L.EMPRESA "
    "WHERE L.EMPRESA = ? AND L.MESANO = ? AND S.IMPRIM = 0 ";

LinhaSIGA linhaDe(const db::Row &row)
{
    LinhaSIGA l;
    l.codigo = row[0].toInt();
    l.matfun = row[1].toInt();
    l.nome = texto(row[2]);
    l.cpf = texto(row[3]);
    l.status = texto(row[4]);
    l.imprim = texto(row[5]);
    l.protocolo = texto(row[6]);
    l.tipoCargo = row[7].toInt();
    l.tipoFuncao = row[8].toInt();
    l.funcaoTmp = row[9].toInt();
    l.classe = texto(row[10]);
    l.cargoSiga = texto(row[11]);
    l.orgaoSiga = texto(row[12]);
    l.funcao = texto(row[13]);
    l.liquido = valor(row[14]);
    l.jornada = row[15].toInt();
    return l;
}

} // namespace

void GaranteTabelasSIGA(db::Connection &con)
{
    const auto faltam = con.execute(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
        "('SIGA_TEMP', 'SIGA_TIPORDE', 'SIGA_SALARIO', 'FUNCIONARIOS_SIGA', 'SIGA_MOVATOS')"));
    if (!faltam.rows.empty() && faltam.rows[0][0].toInt() == 5)
        return;
    db::schema::applyScripts(con, db::schema::MainDatabase, {QStringLiteral("1450_siga_tabelas.sql")});
}

QString TextoSituacaoSIGA(const QString &status)
{
    if (status == SigaAEnviar)
        return QStringLiteral("A Enviar");
    if (status == SigaAceito)
        return QStringLiteral("Aceito  ");
    if (status == SigaEnviado)
        return QStringLiteral("Enviado ");
    return status;
}

QString VerificaMesSIGA(db::Connection &con, const QString &mesAno, const QString &mesProcessamento)
{
    if (mesAno == mesProcessamento)
        return QStringLiteral("Mês informado é igual ao mês em calculo");
    const auto r = con.execute(QStringLiteral("SELECT FIRST 1 1 FROM MES_PROC WHERE MESANO = ? AND STATUS = 'F'"),
                               {mesAno});
    if (r.rows.empty())
        return QStringLiteral("Mês solicitado ainda não foi liberado");
    return QString();
}

LinhaCalculadaSIGA CalculaLinhaSIGA(const ValoresLinhaSIGA &v)
{
    const auto tem = [&](const QString &codigo) { return v.itens.find(codigo) != v.itens.end(); };
    const auto item = [&](const char *codigo) {
        const auto it = v.itens.find(QString::fromLatin1(codigo));
        return it == v.itens.end() ? Currency() : it->second;
    };
    LinhaCalculadaSIGA l;
    l.salfam = v.salfam;
    l.decimo = v.decimo;
    l.gratif = item("106");
    if (tem(QStringLiteral("120")))
        l.salfam = item("120");
    l.extras = item("110") + item("125");
    l.salBase = item("101");
    l.inssDec = item("536");
    l.planoSaude = item("538");
    if (!v.codPensao.trimmed().isEmpty() && tem(v.codPensao.trimmed()))
        l.pensao = v.itens.at(v.codPensao.trimmed());
    l.ferias = v.ferias;
    for (size_t i = 0; i < v.consignados.size() && i < 3; ++i) {
        l.banco[i] = v.consignados[i].first;
        l.consig[i] = v.consignados[i].second;
    }
    l.salBruto = v.bruto - l.gratif - l.salfam - l.extras - l.salBase - l.ferias - l.decimo;
    l.descontos = v.descto - v.inss - l.inssDec - l.planoSaude - l.pensao - l.consig[0] - l.consig[1] -
                  l.consig[2] - v.irrf;
    return l;
}

int MontaTabelaSIGA(db::Connection &con, int empresa, int tabela, const QString &mesAno)
{
    db::TransactionScope tr(con);
    con.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = 0 WHERE EMPRESA = ?"), {empresa});
    const auto existe = con.execute(
        QStringLiteral("SELECT FIRST 1 1 FROM SIGA_SALARIO WHERE EMPRESA = ? AND MESANO = ?"), {empresa, mesAno});
    if (!existe.rows.empty()) {
        tr.commit();
        return 0;
    }
    const auto fontes = con.execute(
        QStringLiteral(
            "SELECT G.MATFUN, F.TIPO_CARGO, F.FUNCAO, F.TIPO_SIGA, F.SIGA_CLASSE, F.JORNADA, F.SIGA_TMP, "
            "  C.COD_SIGA, G.INSS, G.IRRF, G.LIQUIDO, G.SALFAM, G.BRUTO, G.DESCTO, G.LOTE, G.CODSET, G.DIASTRAB "
            "FROM FOLGERAL G "
            "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
            "JOIN SIGA_TIPOCARGO TC ON TC.CODIGO = F.TIPO_CARGO "
            "JOIN SIGA_FUNCAO SF ON SF.CODIGO = F.TIPO_SIGA "
            "JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = G.EMPRESA AND C.TABELA = ? "
            "JOIN SETORES S ON S.CODIGO = G.CODSET AND S.EMPRESA = G.EMPRESA "
            "WHERE G.EMPRESA = ? AND G.MESANO = ? "
            "  AND EXISTS (SELECT 1 FROM SIGA_CLASSE SC WHERE SC.CODIGO = F.SIGA_CLASSE) "
            "ORDER BY G.MATFUN"),
        {tabela, empresa, mesAno});

    // The month's items, by code and by kind, and the loan deductions per bank: one read each.
    std::map<int, std::map<QString, Currency>> itens;
    std::map<int, std::map<int, Currency>> porTipo;
    for (const auto &row :
         con.execute(QStringLiteral("SELECT MATFUN, CODRDE, TIPORDE, SUM(VALOR) FROM RDEGERAL "
                                    "WHERE EMPRESA = ? AND MESANO = ? GROUP BY MATFUN, CODRDE, TIPORDE"),
                     {empresa, mesAno})
             .rows) {
        const int matfun = row[0].toInt();
        itens[matfun][texto(row[1])] += valor(row[3]);
        porTipo[matfun][row[2].toInt()] += valor(row[3]);
    }
    std::map<int, std::vector<std::pair<QString, Currency>>> consignados;
    for (const auto &row :
         con.execute(QStringLiteral("SELECT R.MATFUN, B.BANCO, SUM(R.VALOR) FROM RDEGERAL R "
                                    "JOIN BANCOS_CONSIG B ON B.CODRDE = R.CODRDE "
                                    "WHERE R.EMPRESA = ? AND R.MESANO = ? "
                                    "GROUP BY R.MATFUN, B.BANCO ORDER BY R.MATFUN, B.BANCO"),
                     {empresa, mesAno})
             .rows)
        consignados[row[0].toInt()].emplace_back(texto(row[1]), valor(row[2]));
    const auto pensao = con.execute(QStringLiteral("SELECT COD_PENSAO FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    const QString codPensao = pensao.rows.empty() ? QString() : texto(pensao.rows[0][0]);

    int n = 0;
    for (const auto &row : fontes.rows) {
        const int matfun = row[0].toInt();
        ValoresLinhaSIGA v;
        v.inss = valor(row[8]);
        v.irrf = valor(row[9]);
        v.salfam = valor(row[11]);
        v.bruto = valor(row[12]);
        v.descto = valor(row[13]);
        v.itens = itens[matfun];
        v.decimo = porTipo[matfun][8];
        v.ferias = porTipo[matfun][1];
        v.codPensao = codPensao;
        v.consignados = consignados[matfun];
        const LinhaCalculadaSIGA c = CalculaLinhaSIGA(v);
        const auto m = [](const Currency &x) { return QVariant::fromValue(x); };
        con.execute(
            QStringLiteral(
                "INSERT INTO SIGA_SALARIO (EMPRESA, MESANO, MATFUN, STATUS, IMPRIM, CARGO_SIGA, CLASSE, DIAS_TRAB, "
                "  TIPO_FUNCAO, INSS, IRRF, LIQUIDO, SALFAM, LOTE, CODSET, JORNADA, TIPO_CARGO, FUNCAO, FUNCAO_TMP, "
                "  DECIMO, GRATIF, EXTRAS, SAL_BASE, INSS_DEC, PLANO_SAUDE, PENSAO, FERIAS, CONSIG_01, CONSIG_02, "
                "  CONSIG_03, CONSIG_B01, CONSIG_B02, CONSIG_B03, SAL_BRUTO, DESCONTOS) "
                "VALUES (?, ?, ?, 'A', 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "  ?, ?, ?, ?, ?, ?, ?)"),
            {empresa, mesAno, matfun, texto(row[7]), texto(row[4]),
             int(valor(row[16]).rounded(0, Rounding::HalfEven).raw() / Currency::Scale), row[3].toInt(),
             m(v.inss), m(v.irrf), m(valor(row[10])),
             m(c.salfam), row[14].toInt(), texto(row[15]), row[5].toInt(), row[1].toInt(), texto(row[2]),
             texto(row[6]).toInt(), m(c.decimo), m(c.gratif), m(c.extras), m(c.salBase), m(c.inssDec),
             m(c.planoSaude), m(c.pensao), m(c.ferias), m(c.consig[0]), m(c.consig[1]), m(c.consig[2]),
             c.banco[0].isEmpty() ? QVariant() : QVariant(c.banco[0]),
             c.banco[1].isEmpty() ? QVariant() : QVariant(c.banco[1]),
             c.banco[2].isEmpty() ? QVariant() : QVariant(c.banco[2]), m(c.salBruto), m(c.descontos)});
        ++n;
    }
    tr.commit();
    return n;
}

std::vector<LinhaSIGA> LeLinhasSIGA(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto r = con.execute(QString::fromLatin1(SqlLinhas) + QStringLiteral("ORDER BY L.MATFUN"),
                               {empresa, mesAno});
    std::vector<LinhaSIGA> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows)
        lista.push_back(linhaDe(row));
    return lista;
}

void MarcaSetoresSIGA(db::Connection &con, int empresa, AcaoSetorSIGA acao, const QString &setor)
{
    const bool marca = acao == AcaoSetorSIGA::MarcarTodos || acao == AcaoSetorSIGA::Marcar1 ||
                       acao == AcaoSetorSIGA::MarcaSec;
    const int flag = marca ? 0 : 1;
    switch (acao) {
    case AcaoSetorSIGA::MarcarTodos:
    case AcaoSetorSIGA::DesmarcarTodos:
        con.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = ? WHERE EMPRESA = ?"), {flag, empresa});
        break;
    case AcaoSetorSIGA::Marcar1:
    case AcaoSetorSIGA::Desmarcar1:
        con.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = ? WHERE EMPRESA = ? AND CODIGO = ?"),
                    {flag, empresa, setor});
        break;
    case AcaoSetorSIGA::MarcaSec:
    case AcaoSetorSIGA::DesmarcaSec:
        con.execute(QStringLiteral("UPDATE SETORES SET IMPRIM = ? WHERE EMPRESA = ? AND SUBSTRING(CODIGO FROM 1 "
                                   "FOR 3) = ?"),
                    {flag, empresa, setor.left(3)});
        break;
    }
}

void MarcaLinhasSIGA(db::Connection &con, int empresa, const std::vector<int> &codigos, bool marca)
{
    db::TransactionScope tr(con);
    for (int c : codigos)
        con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET IMPRIM = ? WHERE EMPRESA = ? AND CODIGO = ?"),
                    {marca ? QStringLiteral("S") : QStringLiteral("N"), empresa, c});
    tr.commit();
}

QString AceitaLinhasSIGA(db::Connection &con, int empresa, const std::vector<int> &codigos,
                         const QString &protocolo)
{
    if (protocolo.trimmed().isEmpty())
        return QStringLiteral("Informe o nr do protocolo fornecedo pelo SIGA");
    db::TransactionScope tr(con);
    for (int c : codigos)
        con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET STATUS = 'C', PROTOCOLO = ? "
                                   "WHERE EMPRESA = ? AND CODIGO = ?"),
                    {protocolo.trimmed(), empresa, c});
    tr.commit();
    return QString();
}

void MudaSituacaoSIGA(db::Connection &con, int empresa, int codigo, const QString &status)
{
    con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET STATUS = ? WHERE EMPRESA = ? AND CODIGO = ?"),
                {status, empresa, codigo});
}

void MudaSituacaoSIGA(db::Connection &con, int empresa, int codigo, const QString &status,
                      const QString &protocolo)
{
    con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET STATUS = ?, PROTOCOLO = ? WHERE EMPRESA = ? AND CODIGO = ?"),
                {status, protocolo.trimmed(), empresa, codigo});
}

QString ComparaArquivoSIGA(db::Connection &con, int empresa, const QString &mesAno, const QStringList &linhas,
                           int *marcados)
{
    std::vector<int> matriculas;
    for (int i = 1; i < linhas.size(); ++i) {
        if (!linhas[i].startsWith(QLatin1Char('1')))
            continue;
        bool ok = false;
        const int m = linhas[i].mid(74, 10).trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("Linha %1 do arquivo: \"%2\" (colunas 75 a 84) não é uma matrícula. "
                                  "Nenhum registro foi marcado.")
                .arg(i + 1)
                .arg(linhas[i].mid(74, 10));
        matriculas.push_back(m);
    }
    db::TransactionScope tr(con);
    int n = 0;
    for (int m : matriculas)
        n += int(con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET STATUS = 'E' "
                                            "WHERE EMPRESA = ? AND MESANO = ? AND MATFUN = ?"),
                             {empresa, mesAno, m})
                     .rowsAffected);
    tr.commit();
    if (marcados)
        *marcados = n;
    return QString();
}

QString SalvaLinhaSIGA(db::Connection &con, int empresa, int tabela, const EdicaoLinhaSIGA &e)
{
    if (e.tipoCargo == 4 && e.funcaoTmp == 0)
        return QStringLiteral("Informe o cargo temporario");
    db::TransactionScope tr(con);
    const auto r = con.execute(
        QStringLiteral("SELECT MATFUN, MESANO, FUNCAO FROM SIGA_SALARIO WHERE EMPRESA = ? AND CODIGO = ?"),
        {empresa, e.codigo});
    if (r.rows.empty())
        return QStringLiteral("Registro do SIGA não encontrado; reabra o mês.");
    const int matfun = r.rows[0][0].toInt();
    const QString mesAno = texto(r.rows[0][1]);
    const QString funcao = texto(r.rows[0][2]);
    con.execute(QStringLiteral("UPDATE FUNCIONARIOS SET TIPO_CARGO = ?, TIPO_SIGA = ?, SIGA_CLASSE = ?, SIGA_TMP = ? "
                               "WHERE CODIGO = ? AND EMP = ?"),
                {e.tipoCargo, e.tipoFuncao, e.classe, QString::number(e.funcaoTmp), matfun, empresa});
    con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET TIPO_CARGO = ?, TIPO_FUNCAO = ?, CLASSE = ?, CARGO_SIGA = ?, "
                               "FUNCAO_TMP = ? WHERE EMPRESA = ? AND CODIGO = ?"),
                {e.tipoCargo, e.tipoFuncao, e.classe, e.cargoSiga, e.funcaoTmp, empresa, e.codigo});
    con.execute(QStringLiteral("UPDATE CARGOSSALARIOS SET COD_SIGA = ? WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = ?"),
                {e.cargoSiga, funcao, empresa, tabela});
    con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET FUNCAO_TMP = ? WHERE EMPRESA = ? AND MESANO = ? AND FUNCAO = ?"),
                {e.funcaoTmp, empresa, mesAno, funcao});
    tr.commit();
    return QString();
}

Salario2SIGA DetalheSIGA2017(const LinhaSIGA &l, const std::map<QString, SomaTipoSIGA> &porTipo)
{
    Salario2SIGA s;
    s.matfun = l.matfun;
    s.nome = l.nome;
    s.cpf = l.cpf;
    s.orgaoSiga = l.orgaoSiga;
    s.tipoCargo = QString::number(l.tipoCargo);
    s.tipoFuncao = QString::number(l.tipoFuncao);
    s.classe = l.classe;
    s.cargoSiga = l.cargoSiga;
    s.temporario = l.tipoCargo == 4;
    s.funcaoTemporaria = QString::number(l.funcaoTmp);
    s.jornada = l.jornada;
    s.valores = ValoresSIGA2017(porTipo, l.liquido);
    return s;
}

std::optional<Salario2SIGA> DetalheLinhaSIGA2017(db::Connection &con, int empresa, const QString &mesAno, int codigo)
{
    const auto r = con.execute(QString::fromLatin1(SqlLinhas) + QStringLiteral("AND L.CODIGO = ?"),
                               {empresa, mesAno, codigo});
    if (r.rows.empty())
        return std::nullopt;
    const LinhaSIGA l = linhaDe(r.rows[0]);
    const auto tipos = somasPorTipo(con, empresa, mesAno, l.matfun);
    const auto t = tipos.find(l.matfun);
    return DetalheSIGA2017(l, t == tipos.end() ? std::map<QString, SomaTipoSIGA>{} : t->second);
}

ResultadoSIGA2017 GeraArquivoSIGA2017(db::Connection &con, int empresa, const QString &mesAno,
                                      const QString &caminho, const QDateTime &agora)
{
    ResultadoSIGA2017 res;
    const auto r = con.execute(QString::fromLatin1(SqlLinhas) +
                                   QStringLiteral("AND L.IMPRIM = 'S' AND L.STATUS <> 'C' ORDER BY L.MATFUN"),
                               {empresa, mesAno});
    std::vector<LinhaSIGA> linhas;
    for (const auto &row : r.rows)
        linhas.push_back(linhaDe(row));
    for (const LinhaSIGA &l : linhas)
        if (l.tipoCargo == 4 && l.funcaoTmp == 0) {
            res.mensagem = QStringLiteral("Funcionário - ") + l.nome + QStringLiteral(" Falta definir função temporária");
            return res;
        }
    const auto tipos = somasPorTipo(con, empresa, mesAno, 0);
    std::vector<Salario2SIGA> detalhes;
    detalhes.reserve(linhas.size());
    for (const LinhaSIGA &l : linhas) {
        const auto t = tipos.find(l.matfun);
        detalhes.push_back(DetalheSIGA2017(l, t == tipos.end() ? std::map<QString, SomaTipoSIGA>{} : t->second));
    }
    const ArquivoSIGA arquivo(LeEmpresaSIGA(con, empresa), mesAno.left(2).toInt(), mesAno.right(4).toInt(), agora);
    QString falha;
    const QStringList texto = arquivo.salario2(detalhes, true, &falha);
    if (!falha.isEmpty()) {
        res.mensagem = falha + QStringLiteral(" Arquivo não gerado.");
        return res;
    }
    if (!GravaLinhasArquivo(texto, caminho, QStringLiteral("nomes ou descrições"), &res.mensagem))
        return res;
    try {
        db::TransactionScope tr(con);
        for (const LinhaSIGA &l : linhas)
            con.execute(QStringLiteral("UPDATE SIGA_SALARIO SET STATUS = 'E' WHERE EMPRESA = ? AND CODIGO = ?"),
                        {empresa, l.codigo});
        tr.commit();
    } catch (...) {
        // The rows keep their status: the file that would say otherwise goes.
        QFile::remove(caminho);
        throw;
    }
    res.ok = true;
    res.linhas = int(linhas.size());
    res.mensagem = QStringLiteral("Aquivos Gerado");
    return res;
}

std::vector<ResumoTipoSIGA> ResumoSIGA(db::Connection &con, int empresa, const QString &mesAno, int matfun)
{
    const auto r = con.execute(
        QStringLiteral("SELECT T.CODOUT, MAX(S.DESCRICAO), SUM(R.VALREM), SUM(R.VALDES) FROM RDEGERAL R "
                       "JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                       "JOIN SIGA_TIPORDE S ON S.COD_SIGA = T.CODOUT "
                       "WHERE R.EMPRESA = ? AND R.MESANO = ? AND R.MATFUN = ? GROUP BY T.CODOUT ORDER BY T.CODOUT"),
        {empresa, mesAno, matfun});
    std::vector<ResumoTipoSIGA> lista;
    for (const auto &row : r.rows)
        lista.push_back({texto(row[0]), texto(row[1]), valor(row[2]), valor(row[3])});
    return lista;
}

} // namespace zuzaz
