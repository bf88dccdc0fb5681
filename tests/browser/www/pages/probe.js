window.zqProbeLoaded = (window.zqProbeLoaded || 0) + 1;
