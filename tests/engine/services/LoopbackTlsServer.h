#pragma once
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

// An HTTPS server on a loopback port for the tests, with a certificate it makes for itself (for 127.0.0.1 and
// localhost): a client that trusts CertificatePem() talks to it with verification on, and nothing leaves the machine.
// Routes are added on Server() before Start().
class LoopbackTlsServer {
public:
    LoopbackTlsServer() {
        key_ = EVP_RSA_gen(2048);
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        for (const char* ext : {"subjectAltName", "basicConstraints"}) {
            const char* value = std::string(ext) == "subjectAltName" ? "IP:127.0.0.1,DNS:localhost" : "critical,CA:TRUE";
            if (X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, ext, value)) {
                X509_add_ext(cert_, e, -1);
                X509_EXTENSION_free(e);
            }
        }
        X509_sign(cert_, key_, EVP_sha256());
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert_);
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        pem_.assign(data, std::size_t(n));
        BIO_free(bio);
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        // One request a connection, so stopping never waits out a client's idle connection.
        server_->set_keep_alive_max_count(1);
    }
    ~LoopbackTlsServer() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    httplib::SSLServer& Server() { return *server_; }
    // Binds a free loopback port and serves on a thread of its own until destroyed.
    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool Valid() const { return server_ && server_->is_valid(); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& CertificatePem() const { return pem_; }

private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::string pem_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};
