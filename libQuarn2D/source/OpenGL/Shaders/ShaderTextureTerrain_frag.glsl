#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec2 vUV;
in vec4 vColor;
uniform sampler2D Texture0;
uniform sampler2D Texture1;
uniform sampler1D Texture2;
uniform vec3 lightDirection;
uniform int shadingOn;
uniform float terrainShadingFactor;
uniform float terrainContrast;
uniform float terrainBrightness;
uniform float osmTerrain;
out vec4 fragColor;

void main()
{
    // Texture1: normal in xyz (stored 0..1), height in w.
    vec4 terrain = texture(Texture1, vUV);
    vec3 n = normalize((terrain.xyz - 0.5) * 2.0);
    vec3 l = normalize(-lightDirection);
    float shade = shadingOn == 0 ? 1.0 : max(dot(l, n), 0.0);
    float b = (1.0 - terrainShadingFactor) + shade * terrainShadingFactor;
    vec4 mapColor = texture(Texture0, vUV) * vec4(vColor.rgb * b, vColor.a);
    vec4 heightColor = vec4(texture(Texture2, terrain.w).rgb * b, 1.0);
    vec4 c = mapColor * osmTerrain + heightColor * (1.0 - osmTerrain);
    c.rgb = (terrainContrast * (c.rgb - 0.5) + 0.5) * terrainBrightness;
    fragColor = c;
}
