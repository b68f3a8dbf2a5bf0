#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

// A slow link of the benchmark's own: a TCP relay on 127.0.0.1 that forwards every
// connection to a server's port, holding each message a fixed time in each direction
// (what an office network adds to every round trip). Counts the messages a client sends,
// the round trips the wire really carries.
namespace zuzaz::test {

class Retransmissor {
public:
    // Listens on a free port of 127.0.0.1 and forwards to destino on 127.0.0.1.
    Retransmissor(int portaDestino, std::chrono::microseconds atraso);
    ~Retransmissor();
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;

    int porta() const { return m_porta; }
    // Messages (reads of the client's socket) forwarded to the server so far.
    long mensagensDoCliente() const { return m_mensagens.load(std::memory_order_relaxed); }

private:
    void aceita();
    void encaminha(int de, int para, bool doCliente);

    int m_escuta = -1;
    int m_porta = 0;
    int m_portaDestino;
    std::chrono::microseconds m_atraso;
    std::atomic<bool> m_parar{false};
    std::atomic<long> m_mensagens{0};
    std::thread m_aceitador;
    std::vector<std::thread> m_fios;
    std::vector<int> m_sockets;
};

} // namespace zuzaz::test
