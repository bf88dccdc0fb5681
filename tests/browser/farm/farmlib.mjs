// Two or more showcase instances behind nginx with the configuration of
// docs/deployment.md, for the deployment test (farm.mjs) and the benchmark
// (bench/farm/farm_bench.mjs).
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { freePort } from "../../skeleton/lib.mjs";

export { freePort };

export const NGINX = ["/usr/sbin/nginx", "/usr/bin/nginx"].find((p) => fs.existsSync(p));

/** The guide's nginx block, without its TLS lines, on the given ports. */
export function guideConfig(markdown, ports) {
  const m = /```nginx\n([\s\S]*?)```/.exec(markdown);
  if (!m) throw new Error("docs/deployment.md has no nginx block");
  let conf = m[1].split("\n").filter((l) => !/#\s*TLS\s*$/.test(l)).join("\n");
  conf = conf.replaceAll("127.0.0.1:8081", `127.0.0.1:${ports.a1}`).replaceAll("127.0.0.1:8082", `127.0.0.1:${ports.a2}`);
  // The server block listens where the test says.
  conf = conf.replace(/\nserver \{\n/, `\nserver {\n    listen 127.0.0.1:${ports.nginx};\n`);
  if (!conf.includes(`listen 127.0.0.1:${ports.nginx};`)) throw new Error("the guide's nginx block has no server block");
  return conf;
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
