#pragma once

// The help desk's rules: which tickets a user sees, what a ticket and a follow-up need
// before they are saved, closing a ticket with its last follow-up, removing a ticket,
// the subjects, and the data of a ticket's printout. No widget here: the screen
// TFR_Suporte calls these.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// Level of the support staff: sees and answers every user's tickets.
inline constexpr int NivelSuporte = 9;

// STATUS of a ticket.
inline const QString StatusAberto = QStringLiteral("0");
inline const QString StatusFechado = QStringLiteral("1");

// "Aberto" / "Fechado" ("1").
QString TextoSituacaoChamado(const QString &status);

// The situation filter "Filtro Situação": "Todos", "Abertos", "Fechados".
enum class SituacaoChamados { Todos = 0, Abertos = 1, Fechados = 2 };

// The tickets list: every column of CHAMADOS plus the names shown beside the codes
// (NOMEUSU of the opener, ASSUNTO of the subject, NOMEFUNC of the employee in the
// company :WEMP), newest first. The condition is one of FiltroChamados below.
QString ConsultaChamados(const QString &condicao);

// Which tickets a user sees: the WHERE condition (over the alias C) and its bound
// parameters. An ordinary user sees only his own tickets, whatever he asks for; the
// support level sees everybody's, or one user's when one is chosen in "Filtrar Usuário".
struct FiltroChamados {
    QString condicao;
    QVariantMap parametros;
};
FiltroChamados FiltroChamadosVisiveis(int nivel, int usuarioLogado, std::optional<int> usuarioEscolhido,
                                      SituacaoChamados situacao);

// The follow-ups of one ticket (:WID) with the author's name (NOMEUSU), oldest first.
extern const QString ConsultaDetalhesChamado;

// Subjects: all of them, and those beginning with the typed text (:WTEXTO, see PadraoAssunto).
extern const QString ConsultaAssuntos;
extern const QString ConsultaAssuntosPorInicio;
// The LIKE pattern of the text typed on "Assuntos": the text in capitals + "%".
QString PadraoAssunto(const QString &digitado);
// Adds a subject in capitals and gives its number. Throws zuzaz::Recusa (below) when the
// text is blank.
int IncluiAssunto(db::Connection &con, const QString &descricao);

// A refusal of a rule, with the text the user reads (what() holds it in UTF-8, so the
// application's error message shows it as it is).
class Recusa : public std::runtime_error {
public:
    explicit Recusa(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , mensagem(mensagem)
    {
    }
    QString mensagem;
};

// A new ticket: opened now by the logged user, due in two days at the same hour.
QDate DataLimitePadrao(const QDate &hoje);
// "Data limete não pode ser inferior da data de abertura do chamado" when the due date
// comes before the opening day; empty otherwise (an empty due date is not checked).
QString RecusaDataLimite(const QDate &abertura, const QDate &limite);
// "Preencha o campo Urgência" when no urgency was chosen.
QString RecusaUrgencia(const QString &urgencia);
// "Marque a opção Fechar ??" when "Fechar ?" has no choice (índice -1).
QString RecusaFechar(int escolha);

// Why the file chosen cannot be attached (its full path must fit PASTA_ARQUIVO, 100
// characters); empty when it can.
QString RecusaArquivoAnexo(const QString &caminho);

// May this user write follow-ups on / delete the ticket? Empty when he may; otherwise why
// not: a closed ticket takes nothing more and stays; another user's ticket belongs to him
// and to the support staff.
QString RecusaNovoDetalhe(int idChamado, const QString &status, int dono, int nivel, int usuario);
QString RecusaExclusaoChamado(int idChamado, const QString &status, int dono, int nivel, int usuario);

// A follow-up to write.
struct NovoDetalhe {
    int idChamado = 0;
    int usuario = 0;
    QDate data;
    QTime hora;
    QString detalhe;
    QString pastaArquivo;
};

// Writes the follow-up and, when fechar, closes the ticket (STATUS "1", DATA_FIM and
// HORA_FIM = quando) in one transaction: both or neither. The ticket is read again inside
// it, so one closed or removed meanwhile by another user refuses the follow-up
// (zuzaz::Recusa) and nothing is written. Gives the follow-up's number.
int GravaDetalheChamado(db::Connection &con, const NovoDetalhe &detalhe, bool fechar, const QDateTime &quando,
                        int nivel);

// What the ticket's printout shows.
struct DetalheImpresso {
    QDate data;
    QTime hora;
    QString usuario;  // the author's name, first 15 characters
    QString detalhe;
};
struct ChamadoImpresso {
    int idChamado = 0;
    QDate dataIni;
    QTime horaIni;
    QString abertoPor;  // the opener's name; empty when unknown
    QString assunto;
    QString situacao;   // "Aberto" / "Fechado"
    QDate dataFim;
    std::vector<DetalheImpresso> detalhes;
};
// Reads the ticket and its follow-ups (oldest first). Throws zuzaz::Recusa when the
// ticket is not there.
ChamadoImpresso LeChamadoImpresso(db::Connection &con, int idChamado);

} // namespace zuzaz
