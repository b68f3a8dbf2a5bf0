#include "ProgramacaoFerias.h"

#include "data/Sessao.h"
#include "platform/db/FbConnection.h"

#include <map>

namespace zuzaz {

namespace {

constexpr int DiasAquisitivo = 364;
constexpr int DiasLimite = 305;

QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

DatasProgramacao NovaProgramacao(int ano, const QDate &admissao, const UltimoRecibo *recibo)
{
    DatasProgramacao p;
    if (!recibo) {
        p.iniAqu = admissao;
        p.fimAqu = admissao.addDays(DiasAquisitivo);
        p.vencto = p.fimAqu;
        p.limite = p.fimAqu.addDays(DiasLimite);
    } else if (recibo->mesPer1.trimmed().right(4).toInt() == ano) {
        p.iniAqu = recibo->iniAqu;
        p.fimAqu = recibo->fimAqu;
        p.inicio = recibo->inig01;
        p.fim = recibo->fimg01;
        p.vencto = recibo->fimAqu;
        p.limite = recibo->fimAqu.addDays(DiasLimite);
        p.status = 9;
    } else {
        p.iniAqu = recibo->fimAqu.addDays(1);
        p.fimAqu = recibo->fimAqu.addDays(DiasAquisitivo);
        p.vencto = p.fimAqu;
        p.limite = p.fimAqu.addDays(DiasLimite);
    }
    return p;
}

CorProgramacao CorDaProgramacao(int status, const QDate &limite, const QDate &hoje)
{
    if (status == 9)
        return CorProgramacao::Verde;
    if (!limite.isValid())
        return CorProgramacao::Nenhuma;
    if (hoje >= limite)
        return CorProgramacao::Vermelha;
    if (limite.addDays(-60) <= hoje)
        return CorProgramacao::Amarela;
    return CorProgramacao::Nenhuma;
}

QDate FimProgramado(const QDate &inicio)
{
    return inicio.isValid() ? inicio.addDays(29) : QDate();
}

int ExecutaProgramacao(db::Connection &c, int ano)
{
    const int empresa = sessao().CodEmpresa;
    const QString textoAno = QString::number(ano);
    db::TransactionScope t(c);
    // The latest receipt of each employee of the company, read once.
    std::map<int, UltimoRecibo> recibos;
    for (const auto &r : c.execute(QStringLiteral("SELECT MATFUN, INIAQU, FIMAQU, INIG01, FIMG01, MESPER1 FROM RECFER "
                                                  "WHERE EMPRESA = ? ORDER BY MATFUN, INIG01"),
                                   {empresa})
                             .rows)
        recibos[int(r[0].toLongLong())] = {r[1].toDate(), r[2].toDate(), r[3].toDate(), r[4].toDate(), r[5].toString()};

    const auto existentes = c.execute(QStringLiteral("SELECT COUNT(*) FROM FERIAS_PROG WHERE ANO = ? AND EMPRESA = ?"),
                                      {textoAno, empresa});
    if (existentes.rows[0][0].toLongLong() == 0) {
        for (const auto &f : c.execute(QStringLiteral("SELECT CODIGO, SETOR, FUNCAO, ADMISSAO FROM FUNCIONARIOS "
                                                      "WHERE EMP = ? AND CODAFT = 0 AND PROLABORE = '101' ORDER BY CODIGO"),
                                       {empresa})
                                 .rows) {
            const int codigo = int(f[0].toLongLong());
            const auto it = recibos.find(codigo);
            const DatasProgramacao p = NovaProgramacao(ano, f[3].toDate(), it == recibos.end() ? nullptr : &it->second);
            c.execute(QStringLiteral("INSERT INTO FERIAS_PROG (ANO, CODIGO, EMPRESA, SETOR, FUNCAO, INIAQU, FIMAQU, "
                                     "VENCTO, LIMITE, INICIO, FINAL, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {textoAno, codigo, empresa, f[1], f[2], data(p.iniAqu), data(p.fimAqu), data(p.vencto),
                       data(p.limite), data(p.inicio), data(p.fim), p.status});
        }
    }

    // Refresh: a receipt of the year marks the row taken with its dates; otherwise the limit
    // follows the employee's due date (a receipt of an earlier year does not make this
    // year's vacation taken). A row whose employee is gone keeps what it had.
    std::map<int, QDate> vencimentos;
    for (const auto &f : c.execute(QStringLiteral("SELECT CODIGO, VENCFER FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows)
        vencimentos[int(f[0].toLongLong())] = f[1].toDate();
    const auto linhas = c.execute(QStringLiteral("SELECT CODIGO FROM FERIAS_PROG WHERE ANO = ? AND EMPRESA = ?"),
                                  {textoAno, empresa});
    for (const auto &l : linhas.rows) {
        const int codigo = int(l[0].toLongLong());
        const auto it = recibos.find(codigo);
        if (it != recibos.end() && it->second.mesPer1.trimmed().right(4) == textoAno) {
            const UltimoRecibo &r = it->second;
            c.execute(QStringLiteral("UPDATE FERIAS_PROG SET INIAQU = ?, FIMAQU = ?, INICIO = ?, FINAL = ?, VENCTO = ?, "
                                     "STATUS = 9, LIMITE = ? WHERE ANO = ? AND CODIGO = ? AND EMPRESA = ?"),
                      {data(r.iniAqu), data(r.fimAqu), data(r.inig01), data(r.fimg01), data(r.fimAqu),
                       data(r.fimAqu.isValid() ? r.fimAqu.addDays(DiasLimite) : QDate()), textoAno, codigo, empresa});
        } else if (const auto v = vencimentos.find(codigo); v != vencimentos.end() && v->second.isValid()) {
            c.execute(QStringLiteral("UPDATE FERIAS_PROG SET LIMITE = ? WHERE ANO = ? AND CODIGO = ? AND EMPRESA = ?"),
                      {v->second.addDays(DiasLimite), textoAno, codigo, empresa});
        }
    }
    t.commit();
    return int(linhas.rows.size());
}

QString RecusaCreditoFerias(db::Connection &c, const QString &mesAno)
{
    const auto r = c.execute(QStringLiteral("SELECT F.NOME FROM RECFER R JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN "
                                            "AND F.EMP = R.EMPRESA WHERE R.EMPRESA = ? AND R.MESPER1 = ? "
                                            "AND R.SITREC = 0 ORDER BY F.NOME ROWS 1"),
                             {sessao().CodEmpresa, mesAno});
    if (r.rows.empty())
        return QString();
    return QStringLiteral("Férias de..: ") + r.rows[0][0].toString().trimmed() +
           QStringLiteral(" Não Liberada Exclua ou Libere");
}

bool PassaFiltroProgramacao(const FiltroProgramacao &f, const LinhaProgramacao &l)
{
    const bool gozada = l.status == 9;
    auto situacao = [&] {
        switch (f.situacao) {
        case SituacaoProgramacao::NaoGozadas:
            return !gozada;
        case SituacaoProgramacao::Gozadas:
            return gozada;
        case SituacaoProgramacao::Todas:
            break;
        }
        return true;
    };
    switch (f.por) {
    case FiltroProgramacao::Por::Setor:
        return l.setor.trimmed() == f.setor.trimmed();
    case FiltroProgramacao::Por::Funcao:
        return l.funcao.trimmed() == f.funcao.trimmed() && (f.situacao == SituacaoProgramacao::Gozadas || !gozada);
    case FiltroProgramacao::Por::Periodo:
        return l.inicio.isValid() && l.fim.isValid() && l.inicio >= f.inicio && l.fim <= f.fim && situacao();
    case FiltroProgramacao::Por::Situacao:
        break;
    }
    return situacao();
}

} // namespace zuzaz
