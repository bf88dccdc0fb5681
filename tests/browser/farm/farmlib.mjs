// Two or more showcase instances behind nginx with the configuration of
// docs/deployment.md, for the deployment test (farm.mjs) and the benchmark
// (bench/farm/farm_bench.mjs).
import { execFile, spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { promisify } from "node:util";
import { freePort } from "../../skeleton/lib.mjs";

export { freePort };

export const NGINX = ["/usr/sbin/nginx", "/usr/bin/nginx"].find((p) => fs.existsSync(p));

/**
 * The guide's nginx block on the given ports. With `tls` ({ certificate, key }: files of makeCertificate)
 * it is the block as written, TLS and HTTP/2 on 127.0.0.1 with that certificate; without, its lines marked
 * "# TLS" are left out and nginx speaks plain HTTP/1.1.
 */
export function guideConfig(markdown, ports, tls = null) {
  const m = /```nginx\n([\s\S]*?)```/.exec(markdown);
  if (!m) throw new Error("docs/deployment.md has no nginx block");
  let conf = m[1];
  conf = conf.replaceAll("127.0.0.1:8081", `127.0.0.1:${ports.a1}`).replaceAll("127.0.0.1:8082", `127.0.0.1:${ports.a2}`);
  let listen;
  if (tls) {
    // The server block listens where the test says, with the test's certificate.
    listen = `listen 127.0.0.1:${ports.nginx} ssl http2;`;
    conf = conf.replace(/\blisten 443 ssl http2;/, listen)
      .replace(/\bssl_certificate +\S+;/, `ssl_certificate ${tls.certificate};`)
      .replace(/\bssl_certificate_key +\S+;/, `ssl_certificate_key ${tls.key};`);
    for (const file of [tls.certificate, tls.key])
      if (!conf.includes(` ${file};`)) throw new Error("the guide's nginx block has no ssl_certificate(_key) line");
  } else {
    listen = `listen 127.0.0.1:${ports.nginx};`;
    conf = conf.split("\n").filter((l) => !/#\s*TLS\s*$/.test(l)).join("\n");
    conf = conf.replace(/\nserver \{\n/, `\nserver {\n    ${listen}\n`);
  }
  if (!conf.includes(listen)) throw new Error("the guide's nginx block has no server block listening on 443 with TLS");
  return conf;
}

/** A self-signed certificate for 127.0.0.1 in `dir`, made with openssl: { certificate, key }. */
export async function makeCertificate(dir) {
  const certificate = path.join(dir, "farm.pem");
  const key = path.join(dir, "farm.key");
  await promisify(execFile)("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate],
  { timeout: 60_000 });
  return { certificate, key };
}

export function answers(port) {
  return new Promise((resolve) => {
    const c = net.connect({ host: "127.0.0.1", port }, () => {
      c.destroy();
      resolve(true);
    });
    c.on("error", () => resolve(false));
  });
}

export async function until(what, test, ms = 60_000) {
  const end = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > end) throw new Error(`farm: ${what} within ${ms / 1000} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}


/** nginx.conf of a private nginx under `dir` that includes the site file `site`. */
export function nginxMainConfig(dir, site) {
  return `
${process.getuid?.() === 0 ? "user root;" : ""}
worker_processes 1;
daemon off;
pid ${dir}/nginx.pid;
error_log ${dir}/error.log warn;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path ${dir}/body;
    proxy_temp_path ${dir}/proxy;
    fastcgi_temp_path ${dir}/fastcgi;
    uwsgi_temp_path ${dir}/uwsgi;
    scgi_temp_path ${dir}/scgi;
    include ${site};
}
`;
}

/** Starts nginx on the guide's configuration in `dir`; `extra` prefixes the command (e.g. taskset). */
export function startNginx(dir, conf, extra = []) {
  fs.writeFileSync(path.join(dir, "site.conf"), conf);
  fs.writeFileSync(path.join(dir, "nginx.conf"), nginxMainConfig(dir, path.join(dir, "site.conf")));
  const args = ["-p", dir, "-c", path.join(dir, "nginx.conf"), "-e", path.join(dir, "error.log")];
  const [program, ...rest] = [...extra, NGINX, ...args];
  return spawn(program, rest, { stdio: ["ignore", "inherit", "inherit"] });
}
